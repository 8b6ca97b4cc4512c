// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A port that could not be opened, raised to the window's default error report with the
// system's reason beside the link's own message ("Could not open serial port").

#include <string>

#include "modbus/modbus_error.h"

namespace panel {

class TRefusedPortError : public modbus::EModbusError {
public:
  TRefusedPortError(const std::string &message, std::string detail)
      : modbus::EModbusError(message), detail_(std::move(detail)) {}
  // The system's reason, in the panel's language ("... porta inexistente ...").
  const std::string &Detail() const { return detail_; }

private:
  std::string detail_;
};

} // namespace panel
