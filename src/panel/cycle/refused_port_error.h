// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port that could not be opened, raised to the window's default error report with the
// system's reason beside the link's own message ("Could not open serial port").

#include <string>

#include "common/text.h"
#include "modbus/modbus_error.h"

namespace panel {

class TRefusedPortError : public modbus::EModbusError {
public:
  TRefusedPortError(const std::string &message, z48::TText detail)
      : modbus::EModbusError(message), detail_(std::move(detail)) {}
  // The system's reason, for the window to translate ("... porta inexistente ...").
  const z48::TText &Detail() const { return detail_; }

private:
  z48::TText detail_;
};

} // namespace panel
