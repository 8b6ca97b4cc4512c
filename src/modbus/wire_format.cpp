// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/wire_format.h"

#include "modbus/ascii_format.h"
#include "modbus/mbap_format.h"
#include "modbus/rtu_format.h"

namespace modbus {

// The wkRtu case leaves the switch, so the return below it also takes a value outside the
// enumerators.
std::unique_ptr<TWireFormat> MakeWireFormat(TWireFormatKind kind) {
  switch (kind) {
  case TWireFormatKind::wkAscii:
    return std::make_unique<TAsciiFormat>();
  case TWireFormatKind::wkModbusTcp:
    return std::make_unique<TMbapFormat>();
  case TWireFormatKind::wkRtuOverTcp:
    return std::make_unique<TRtuOverTcpFormat>();
  case TWireFormatKind::wkRtu:
    break;
  }
  return std::make_unique<TRtuFormat>();
}

const TWireFormat &SerialFormat(TTransmissionMode mode) {
  // Both objects are built on the first call and live until the program ends, so the returned
  // reference stays valid.
  static const TRtuFormat rtu;
  static const TAsciiFormat ascii;
  return mode == tmASCII ? static_cast<const TWireFormat &>(ascii) : rtu;
}

} // namespace modbus
