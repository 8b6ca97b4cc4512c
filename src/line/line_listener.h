// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the service tells its users (the recording, the fleet daemon, the panel's windows), on
// the owner's thread. Every method does nothing by default.

#include <cstdint>
#include <span>

#include "controller/controller_state.h"
#include "line/line_event.h"
#include "line/unit_health.h"
#include "modbus/modbus_types.h"

namespace line {

class TLineListener {
public:
  virtual ~TLineListener() = default;
  // A valid live block of `address` was decoded into `state` (a poll or a served read of it).
  virtual void LiveBlock(std::uint8_t address, const panel::TControllerState &state,
                         TWallClock::time_point when) {
    (void)address, (void)state, (void)when;
  }
  virtual void Event(const TLineEvent &event) { (void)event; }
  // A valid read of the whole parameter block (registers 401..447) of `address`, with the
  // controller it came from: registers 1 to 3 (identification, firmware, serial number) of the
  // unit's latest live block, empty before its first one.
  virtual void ParameterBlock(std::uint8_t address, std::span<const modbus::Word> values,
                              std::span<const modbus::Word> controller,
                              TWallClock::time_point when) {
    (void)address, (void)values, (void)controller, (void)when;
  }
  // The health of `address` after each exchange with it.
  virtual void Health(std::uint8_t address, const TUnitHealth &health) {
    (void)address, (void)health;
  }
};

} // namespace line
