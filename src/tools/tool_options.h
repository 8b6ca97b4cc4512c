// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command line of z48mb, in mbpoll's spelling: what to ask, of whom, and over which line.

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

enum TToolCommand : std::uint8_t { tcPoll, tcWrite, tcReportId, tcHelp, tcVersion, tcScan };

// The table a reference points into (mbpoll's -t 0, 1, 3, 4).
enum TDataTable : std::uint8_t { dtCoil, dtDiscreteInput, dtInputRegister, dtHoldingRegister };

// How register values are shown and written: 16-bit decimal or hex, or 32-bit over two registers.
enum TValueFormat : std::uint8_t { vfDecimal, vfHex, vfInt32, vfFloat };

enum TOutputStyle : std::uint8_t { osText, osJson, osCsv, osToml };

struct TToolOptions {
  TToolCommand Command = tcPoll;
  std::string Device;
  TDataTable Table = dtHoldingRegister;
  TValueFormat Format = vfDecimal;
  bool BigEndianWords = false; // -B: the first register holds the high word
  std::vector<std::uint8_t> Addresses{1};
  std::uint32_t Reference = 1; // as given; FirstIsZero says how to read it
  bool FirstIsZero = false;    // -0
  modbus::Word Start = 0;      // the address in the request
  modbus::Word Count = 1;      // values (a 32-bit value takes two registers)
  modbus::TRegValues WriteRegisters;
  modbus::TBitValues WriteBits;
  bool Once = false; // -1
  std::uint32_t PollMs = 1000;
  std::uint32_t TimeoutMs = 1000;
  std::uint32_t Retries = 1;
  bool Quiet = false;
  bool Frames = false;      // --frames or -v
  std::uint32_t Repeat = 0; // --repeat N: N polls back to back, then the timing summary
  TOutputStyle Output = osText;
  // mbpoll's line: 19200 bit/s, 8 data bits, even parity, 1 stop bit.
  modbus::TBaudRate BaudRate = modbus::br19200;
  std::uint32_t CustomBaudRate = 19200;
  modbus::TDataBits DataBits = modbus::db8;
  modbus::TParityScheme Parity = modbus::psEven;
  modbus::TStopBits StopBits = modbus::sb1;
  modbus::TFlowControl FlowControl = modbus::fcNone;
  modbus::TTransmissionMode Mode = modbus::tmRTU;
  std::uint16_t TcpPort = 502;
  // --keep-silence: a reply ends at the line's silence, as the panel's polling has it, instead
  // of as soon as its length is in.
  bool KeepSilence = false;
  // --scan: look for the line's settings (auto) or take -b/-P/-s (known); the addresses.
  bool ScanSettingsAuto = true;
  std::uint8_t ScanFrom = 1;
  std::uint8_t ScanTo = 247;

  // Registers per value: 2 for the 32-bit formats, else 1.
  int Width() const { return Format == vfInt32 || Format == vfFloat ? 2 : 1; }
  bool Bits() const { return Table == dtCoil || Table == dtDiscreteInput; }
};

// Returns the options of `args` (without the program name). Raises TUsageError.
TToolOptions ParseToolOptions(const std::vector<std::string> &args);

// Returns whether `device` names a serial port (a character device, a path below /dev, or COMn)
// rather than a host.
bool LooksLikeSerialPort(const std::string &device);
// Returns whether `device` is a network port name (tcp://..., rtu+tcp://...).
bool IsNetworkDevice(const std::string &device);

// Returns the --help text.
std::string ToolUsage();

} // namespace z48mb
