// SPDX-License-Identifier: GPL-3.0-or-later
#include "linewatch/panel_events.h"

#include "controller/live_block.h"
#include "controller/live_registers.h"

namespace linewatch {

void TPanelEvents::Emit(const line::TLineEvent &event) {
  if (OnEvent)
    OnEvent(event);
}

void TPanelEvents::HoldingRegistersRead(const modbus::TTransactionInfo &info, modbus::Word start,
                                        modbus::Word count, const modbus::TRegValues &values,
                                        line::TWallClock::time_point when) {
  const std::uint8_t address = info.ServerAddress;
  TUnitTrack &unit = units_[address];
  const line::TUnitStatus before = unit.Health.Health().Status;
  unit.Health.Record(info, false, std::chrono::microseconds(0), when);
  const line::TUnitStatus after = unit.Health.Health().Status;
  if (after == line::TUnitStatus::usLost && before != line::TUnitStatus::usLost)
    Emit({when, address, line::TEventKind::ekUnitLost, 0, 0, {}});
  if (before == line::TUnitStatus::usLost && after == line::TUnitStatus::usAnswering)
    Emit({when, address, line::TEventKind::ekUnitBack, 0, 0, {}});
  if (info.ReplyStatus != modbus::rsValidReply || start != panel::kLiveFirstReg ||
      count != panel::kLiveRegCount || values.size() != panel::kLiveRegCount)
    return;
  // A copy of the panel's decoding: the panel's own state is never touched from here.
  panel::TControllerState next = unit.State;
  panel::DecodeLiveBlock(next, start, values);
  panel::RefreshAlarmCode(next);
  if (unit.HasState)
    for (const line::TLineEvent &e : line::DeriveEvents(unit.State, next, address, when))
      Emit(e);
  unit.State = next;
  unit.HasState = true;
}

} // namespace linewatch
