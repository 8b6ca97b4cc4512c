// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who drives RTS and DTR under each handshake, kept apart from the ioctls so that the rules can
// be checked without a port that has modem lines.

#include <cstdint>

#include "modbus/line_settings.h"

namespace modbus {

enum TLineControl : std::uint8_t {
  lcOff,       // held low while open
  lcOn,        // held high while open
  lcHandshake, // follows a handshake: RTS under RTS/CTS (the driver), DTR under DTR/DSR
  lcToggle,    // RTS raised only while sending (by the driver in RS-485 mode, else around writes)
};

struct TModemLinePlan {
  TLineControl Rts;
  TLineControl Dtr;
};

// Returns the plan for `settings`: RTS follows RTSEnabled only with fcNone and fcDtrDsr, DTR
// follows DTREnabled except with fcDtrDsr; a handshake line is never forced by the Enabled flag.
constexpr TModemLinePlan PlanModemLines(const TLineSettings &settings) {
  TModemLinePlan plan{lcOff, lcOff};
  switch (settings.FlowControl) {
  case fcNone:
  case fcDtrDsr:
    plan.Rts = settings.RTSEnabled ? lcOn : lcOff;
    break;
  case fcRtsToggle:
    plan.Rts = lcToggle;
    break;
  case fcRtsCts:
    plan.Rts = lcHandshake;
    break;
  }
  plan.Dtr = settings.FlowControl == fcDtrDsr ? lcHandshake : settings.DTREnabled ? lcOn : lcOff;
  return plan;
}

} // namespace modbus
