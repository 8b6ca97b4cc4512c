// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The events of the units the panel's own client reads (the selected one), by the line
// service's rules: two valid live blocks in a row give the changes, three failed reads in a row
// a lost unit and the next answer its return. It only looks at replies: nothing is sent.

#include <cstdint>
#include <functional>
#include <map>

#include "line/line_event.h"
#include "line/unit_health.h"
#include "modbus/modbus_types.h"
#include "modbus/transaction.h"
#include "controller/controller_state.h"

namespace linewatch {

class TPanelEvents {
public:
  // A finished holding-register read, as the client delivered it.
  void HoldingRegistersRead(const modbus::TTransactionInfo &info, modbus::Word start,
                            modbus::Word count, const modbus::TRegValues &values,
                            line::TWallClock::time_point when = line::TWallClock::now());

  std::function<void(const line::TLineEvent &)> OnEvent;

private:
  struct TUnitTrack {
    panel::TControllerState State;
    bool HasState = false;
    line::THealthTracker Health;
  };
  void Emit(const line::TLineEvent &event);

  std::map<std::uint8_t, TUnitTrack> units_;
};

} // namespace linewatch
