// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/line_event.h"

#include "controller/alarm_texts.h"
#include "controller/live_registers.h"

namespace line {

// Compares two decoded states of one unit and turns the differences into timestamped events, each
// kind having a fixed name. Small helpers reduce a state to its mains, engine and alarm readings,
// so a register change that leaves these readings alone adds no event. Nothing is kept between
// calls: the caller holds the earlier state and passes it in. A kind outside the enum gets
// "unknown".
const char *EventKindName(TEventKind kind) {
  switch (kind) {
  case TEventKind::ekAlarmRaised:
    return "alarm_raised";
  case TEventKind::ekAlarmCleared:
    return "alarm_cleared";
  case TEventKind::ekModeChanged:
    return "mode_changed";
  case TEventKind::ekMainsFailed:
    return "mains_failed";
  case TEventKind::ekMainsReturned:
    return "mains_returned";
  case TEventKind::ekGenOnLoad:
    return "generator_on_load";
  case TEventKind::ekGenOffLoad:
    return "generator_off_load";
  case TEventKind::ekEngineStarted:
    return "engine_started";
  case TEventKind::ekEngineStopped:
    return "engine_stopped";
  case TEventKind::ekUnitLost:
    return "unit_lost";
  case TEventKind::ekUnitBack:
    return "unit_back";
  }
  return "unknown";
}

namespace {

bool MainsOk(const panel::TControllerState &s) {
  return (s.Regs[panel::kRegStatusWord] & panel::kStatusMainsOk) != 0;
}
// The comparison is strict: a speed of 100 still counts as standing, 101 as running.
bool EngineRunning(const panel::TControllerState &s) {
  return s.Regs[panel::kRegEngineSpeed] > kRunningSpeed;
}
// Only the low byte counts: 0x0105 gives alarm 5.
std::uint8_t Alarm(const panel::TControllerState &s) {
  return static_cast<std::uint8_t>(s.Regs[panel::kRegAlarmCode] & 0xFF);
}

} // namespace

std::vector<TLineEvent> DeriveEvents(const panel::TControllerState &before,
                                     const panel::TControllerState &after, std::uint8_t address,
                                     TWallClock::time_point when) {
  std::vector<TLineEvent> events;
  const auto add = [&](TEventKind kind, int code = 0, int previous = 0, std::string text = {}) {
    events.push_back({when, address, kind, code, previous, std::move(text)});
  };
  if (after.Mode != before.Mode)
    add(TEventKind::ekModeChanged, static_cast<int>(after.Mode), static_cast<int>(before.Mode));
  if (MainsOk(before) != MainsOk(after))
    add(MainsOk(after) ? TEventKind::ekMainsReturned : TEventKind::ekMainsFailed);
  if (EngineRunning(before) != EngineRunning(after))
    add(EngineRunning(after) ? TEventKind::ekEngineStarted : TEventKind::ekEngineStopped);
  if (before.GenOnLoad != after.GenOnLoad)
    add(after.GenOnLoad ? TEventKind::ekGenOnLoad : TEventKind::ekGenOffLoad);
  const std::uint8_t was = Alarm(before), is = Alarm(after);
  if (was != is) {
    // Zero means no alarm. Going from 3 to 7 adds two events, cleared 3 and then raised 7; from 0
    // to 7 only the raise.
    if (was != 0)
      add(TEventKind::ekAlarmCleared, was);
    if (is != 0) {
      // A code without a text is still reported, with Text empty.
      const auto text = panel::AlarmText(is);
      add(TEventKind::ekAlarmRaised, is, 0, text ? std::string(*text) : std::string());
    }
  }
  return events;
}

} // namespace line
