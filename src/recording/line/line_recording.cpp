// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/line/line_recording.h"

#include "panel/params/parameter_block.h"

namespace recording {

// Turns what the line service reports into rows for the recorder. The object is a listener from
// construction to destruction, so live blocks, events and parameter blocks arrive as callbacks and
// go on to the sink as samples, event rows and snapshots. Health is polled instead: Tick asks the
// service for it when a minute has passed since lastHealth_, and hands every call on to the
// recorder's own Tick. Times are converted by UnixMs, so the rows share one scale, Unix
// milliseconds.
std::int64_t UnixMs(std::chrono::system_clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

TEventRecord EventRecord(const line::TLineEvent &event) {
  return {UnixMs(event.Time), event.Address,  line::EventKindName(event.Kind),
          event.Code,         event.Previous, event.Text};
}

THealthRecord HealthRecord(std::uint8_t unit, const line::TUnitHealth &h,
                           std::chrono::system_clock::time_point when) {
  THealthRecord r;
  r.TimeMs = UnixMs(when);
  r.Unit = unit;
  r.Status = line::StatusName(h.Status);
  r.Requests = static_cast<std::int64_t>(h.Requests);
  r.Valid = static_cast<std::int64_t>(h.Valid);
  r.NoReply = static_cast<std::int64_t>(h.NoReply);
  r.Invalid = static_cast<std::int64_t>(h.Invalid);
  r.Exceptions = static_cast<std::int64_t>(h.Exceptions);
  r.ConsecutiveFailures = h.ConsecutiveFailures;
  r.MedianUs = h.MedianResponse.count();
  r.P95Us = h.P95Response.count();
  return r;
}

TLineRecording::TLineRecording(line::TLineService &service, TRecordSink &recorder)
    : service_(service), recorder_(recorder), lastHealth_(std::chrono::system_clock::now()) {
  // The names go in before the object starts listening, so the units listed now are named ahead of
  // their first sample.
  for (const line::TUnit &unit : service_.Units())
    recorder_.SetUnit({unit.Address, unit.Name});
  service_.AddListener(this);
}

TLineRecording::~TLineRecording() {
  service_.RemoveListener(this);
}

void TLineRecording::Tick(std::chrono::system_clock::time_point now) {
  // Counted from the last snapshot, not from the clock's minute: after a gap of five minutes one
  // row per unit is written, not five.
  if (now - lastHealth_ >= std::chrono::minutes(1)) {
    lastHealth_ = now;
    for (const line::TUnit &unit : service_.Units()) {
      recorder_.SetUnit({unit.Address, unit.Name});
      recorder_.AddHealth(HealthRecord(unit.Address, service_.Health(unit.Address), now));
    }
  }
  recorder_.Tick(now);
}

void TLineRecording::LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                               line::TWallClock::time_point when) {
  // The list may have changed since the last look; SetUnit writes only what changed.
  for (const line::TUnit &unit : service_.Units())
    if (unit.Address == address)
      recorder_.SetUnit({unit.Address, unit.Name});
  recorder_.AddSample(SampleFromState(state, address, UnixMs(when)));
}

void TLineRecording::Event(const line::TLineEvent &event) {
  recorder_.AddEvent(EventRecord(event));
}

void TLineRecording::ParameterBlock(std::uint8_t address, std::span<const modbus::Word> values,
                                    std::span<const modbus::Word> controller,
                                    line::TWallClock::time_point when) {
  // The spans are copied into vectors that the snapshot owns; an empty `controller` gives an empty
  // vector.
  recorder_.AddParameterSnapshot(
      {UnixMs(when), address, panel::kParamFirstRegister,
       std::vector<std::uint16_t>(values.begin(), values.end()),
       std::vector<std::uint16_t>(controller.begin(), controller.end())});
}

} // namespace recording
