// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of z48mb: what to ask, and the line it goes over.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "modbus/line_settings.h"
#include "modbus/modbus_types.h"

namespace z48mb {

// A command line that cannot be run; the text says what is wrong.
class TUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum TToolCommand : std::uint8_t { tcRead, tcWriteSingle, tcWriteMultiple, tcHelp };

struct TToolOptions {
  TToolCommand Command = tcHelp;
  modbus::Word StartReg = 0;
  modbus::Word RegCount = 0; // read
  modbus::TRegValues Values; // write
  // The line; the defaults are the remote panel's (9600 bit/s, 8 data bits, no parity, 1 stop bit).
  std::string Port = "COM1";
  modbus::TBaudRate BaudRate = modbus::br9600;
  std::uint32_t CustomBaudRate = 9600;
  modbus::TDataBits DataBits = modbus::db8;
  modbus::TParityScheme Parity = modbus::psNone;
  modbus::TStopBits StopBits = modbus::sb1;
  modbus::TFlowControl FlowControl = modbus::fcNone;
  modbus::TTransmissionMode Mode = modbus::tmRTU;
  std::uint8_t Address = 1;
  std::uint32_t TimeoutMs = 1000;
  std::uint32_t Retries = 1;
  bool Frames = false;
  bool Hex = false;
  std::uint32_t Repeat = 1;
  bool Summary = false; // --repeat was given
};

// Returns the options of `args` (without the program name). Raises TUsageError.
TToolOptions ParseToolOptions(const std::vector<std::string> &args);

// Returns the --help text.
std::string ToolUsage();

} // namespace z48mb
