// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line settings of a serial connection: the enumerations a connection publishes and the plain
// record that the serial device layer applies.

#include <cstdint>
#include <string>

namespace modbus {

enum TBaudRate : std::uint8_t {
  br110,
  br300,
  br600,
  br1200,
  br2400,
  br4800,
  br9600,
  br14400,
  br19200,
  br38400,
  br56000,
  br57600,
  br115200,
  br128000,
  br256000,
  brCustom, // the connection's CustomBaudRate
};

enum TDataBits : std::uint8_t { db7, db8 };
enum TParityScheme : std::uint8_t { psNone, psOdd, psEven };
enum TStopBits : std::uint8_t { sb1, sb2 };
enum TFlowControl : std::uint8_t { fcNone, fcRtsToggle, fcRtsCts, fcDtrDsr };
enum TThreadPriority : std::uint8_t {
  tpIdle,
  tpLowest,
  tpLower,
  tpNormal,
  tpHigher,
  tpHighest,
  tpTimeCritical,
};

// A port name as the operator types or stores it ("COM1", "ttyUSB0", "/dev/ttyUSB0").
using TSerialPort = std::string;

// Returns the bit rate of `rate`, or `custom` for brCustom.
constexpr std::uint32_t BaudRateValue(TBaudRate rate, std::uint32_t custom) {
  constexpr std::uint32_t rates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                     19200, 38400, 56000, 57600, 115200, 128000, 256000};
  return rate == brCustom ? custom : rates[rate];
}

// Bits of one character on the line, start bit left out (the connection's silence arithmetic
// counts it that way): data bits + stop bits + one for parity.
constexpr std::uint32_t CharacterBits(TDataBits data, TParityScheme parity, TStopBits stop) {
  return (data == db7 ? 7u : 8u) + (stop == sb2 ? 2u : 1u) + (parity == psNone ? 0u : 1u);
}

// What the serial device layer applies to an open port.
struct TLineSettings {
  std::uint32_t BaudRate = 19200; // bit/s; 0 is refused
  TDataBits DataBits = db8;
  TParityScheme Parity = psEven;
  TStopBits StopBits = sb1;
  TFlowControl FlowControl = fcNone;
  bool DTREnabled = true; // DTR held on while open (not with fcDtrDsr, where it is the handshake)
  bool RTSEnabled = true; // RTS held on while open (only with fcNone and fcDtrDsr)
};

} // namespace modbus
