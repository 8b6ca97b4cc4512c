// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/line/panel_recording.h"

#include "controller/live_block.h"
#include "controller/live_registers.h"
#include "line/line_event.h"
#include "panel/params/parameter_block.h"
#include "recording/line/line_recording.h"
#include "recording/sample.h"

namespace recording {

// Records register reads, keeping a health record and the last decoded state for each address in
// units_. Every read, failed ones included, updates the health first, and entering the lost status
// or answering again after it becomes an event. Only valid replies go further: a full live block
// is decoded, compared with the previous state for events and stored as a sample, while a read
// routed to the parameters becomes a snapshot. That snapshot takes its controller registers from
// the last live block.
void TPanelRecording::SetUnitName(std::uint8_t address, const std::string &name) {
  recorder_.SetUnit({address, name});
}

void TPanelRecording::HoldingRegistersRead(const modbus::TTransactionInfo &info, modbus::Word start,
                                           modbus::Word count, const modbus::TRegValues &values,
                                           std::chrono::system_clock::time_point when) {
  const std::uint8_t address = info.ServerAddress;
  TUnitTrack &unit = units_[address];
  // Taken before Record changes it: events follow the change of status, so a unit that stays lost
  // gives one event, not one per failed read.
  const line::TUnitStatus before = unit.Health.Health().Status;
  unit.Health.Record(info, false, std::chrono::microseconds(0), when);
  const line::TUnitStatus after = unit.Health.Health().Status;
  const std::int64_t ms = UnixMs(when);
  if (after == line::TUnitStatus::usLost && before != line::TUnitStatus::usLost)
    recorder_.AddEvent({ms, address, line::EventKindName(line::TEventKind::ekUnitLost), 0, 0, {}});
  if (before == line::TUnitStatus::usLost && after == line::TUnitStatus::usAnswering)
    recorder_.AddEvent({ms, address, line::EventKindName(line::TEventKind::ekUnitBack), 0, 0, {}});
  if (info.ReplyStatus != modbus::rsValidReply)
    return; // the zeros of a failed read are no measurement
  if (start == panel::kLiveFirstReg && count == panel::kLiveRegCount &&
      values.size() == panel::kLiveRegCount) {
    // A copy of the panel's decoding: the panel's own state is never touched from here.
    panel::TControllerState next = unit.State;
    panel::DecodeLiveBlock(next, start, values);
    panel::RefreshAlarmCode(next);
    // The first live block has nothing to be compared with, so it gives a sample but no derived
    // events.
    if (unit.HasState)
      for (const line::TLineEvent &e : line::DeriveEvents(unit.State, next, address, when))
        recorder_.AddEvent(EventRecord(e));
    unit.State = next;
    unit.HasState = true;
    recorder_.AddSample(SampleFromState(next, address, ms));
  } else if (panel::RouteOf(start) == panel::TBlockRoute::brParameters) {
    TParameterSnapshot snapshot{ms, address, start, {values.begin(), values.end()}, {}};
    // Before the first live block Controller stays empty, so default values are not recorded as
    // the unit's identity.
    if (unit.HasState)
      snapshot.Controller = {unit.State.IdentNumber, unit.State.FirmwareVersion,
                             unit.State.SerialNumber};
    recorder_.AddParameterSnapshot(snapshot);
  }
}

} // namespace recording
