// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/ascii_format.h"

#include <vector>

#include "modbus/checksum.h"
#include "modbus/modbus_error.h"

namespace modbus {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The wire alphabet is uppercase hex; nothing else is validated here because a wrong digit only
// produces a wrong byte, which the LRC check then rejects.
std::uint8_t HexValue(std::uint8_t c) {
  return static_cast<std::uint8_t>(c > 0x40 ? c - 55 : c - 48);
}

int HexDigit(std::uint8_t c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

// The byte that the two hex digits at `at` spell, or -1.
int HexByte(std::span<const std::uint8_t> text, std::size_t at) {
  const int high = HexDigit(text[at]);
  const int low = HexDigit(text[at + 1]);
  return high < 0 || low < 0 ? -1 : high << 4 | low;
}

bool WellFormed(const std::uint8_t *wire, std::int32_t length) {
  return length > 3 && length % 2 == 1 && wire[0] == ':' && wire[length - 2] == '\r' &&
         wire[length - 1] == '\n';
}

} // namespace

void TAsciiFormat::AppendChecksum(TModbusBuffer &frame) const {
  frame.WriteByte(ComputeLRC(frame));
}

bool TAsciiFormat::VerifyChecksum(TModbusBuffer &frame) const {
  frame.Seek(bsEnd);
  frame.Seek(bsBackByte);
  return ComputeLRC(frame) == frame.ReadByte();
}

std::int32_t TAsciiFormat::Encode(const TModbusBuffer &frame, std::uint8_t *out,
                                  std::int32_t outSize) const {
  const std::int32_t size = frame.Size();
  if (size == 0)
    return 0;
  const std::int32_t length = 2 * size + 3;
  if (outSize < length)
    throw EModbusError(SFailedToEncodeFrame);
  const std::uint8_t *bytes = frame.Memory();
  std::uint8_t *p = out;
  *p++ = ':';
  for (std::int32_t i = 0; i < size; ++i) {
    *p++ = static_cast<std::uint8_t>(HexDigits[bytes[i] >> 4]);
    *p++ = static_cast<std::uint8_t>(HexDigits[bytes[i] & 0x0F]);
  }
  *p++ = '\r';
  *p = '\n';
  return length;
}

void TAsciiFormat::Decode(const std::uint8_t *wire, std::int32_t length,
                          TModbusBuffer &frame) const {
  frame.SetSize(0);
  if (length < 1)
    return;
  if (length <= 3)
    throw EAssertionFailed(SAssertSizeTooSmall);
  if (length % 2 == 0)
    throw EAssertionFailed(SAssertSizeNotOdd);
  if (wire[0] != ':')
    throw EAssertionFailed(SAssertColonMissing);
  if (wire[length - 2] != '\r')
    throw EAssertionFailed(SAssertCRMissing);
  if (wire[length - 1] != '\n')
    throw EAssertionFailed(SAssertLFMissing);
  const std::int32_t n = (length - 3) / 2;
  if (n > frame.Capacity())
    throw EModbusError(SFailedToDecodeFrame);
  std::uint8_t *bytes = frame.Memory();
  for (std::int32_t i = 0; i < n; ++i)
    bytes[i] =
        static_cast<std::uint8_t>(HexValue(wire[1 + 2 * i]) * 16 + HexValue(wire[2 + 2 * i]));
  frame.SetSize(n);
  frame.Seek(bsBegin);
}

bool TAsciiFormat::DecodeReceived(const std::uint8_t *wire, std::int32_t length,
                                  TModbusBuffer &frame) const {
  frame.SetSize(0);
  if (length < 1)
    return true; // nothing came: an empty frame, as Decode makes of it
  if (!WellFormed(wire, length) || (length - 3) / 2 > frame.Capacity())
    return false;
  Decode(wire, length, frame);
  return true;
}

TWireFrameView TAsciiFormat::View(std::span<const std::uint8_t> wire) const {
  TWireFrameView view;
  // ':' + address, function and LRC as hex pairs + CR LF.
  if (wire.size() < 9 || wire.front() != ':' || wire[wire.size() - 2] != '\r' ||
      wire.back() != '\n' || (wire.size() - 3) % 2 != 0)
    return view;
  std::vector<std::uint8_t> binary;
  for (std::size_t i = 1; i + 2 < wire.size(); i += 2) {
    const int byte = HexByte(wire, i);
    if (byte < 0)
      return view;
    binary.push_back(static_cast<std::uint8_t>(byte));
  }
  const std::uint8_t lrc = binary.back();
  binary.pop_back();
  view.Whole = LRC(binary) == lrc;
  view.Rtu = std::move(binary);
  AppendCRC16(view.Rtu);
  return view;
}

std::optional<std::uint8_t> TAsciiFormat::Address(std::span<const std::uint8_t> wire) const {
  if (wire.size() < 3 || wire[0] != ':')
    return std::nullopt;
  const int address = HexByte(wire, 1);
  if (address < 0)
    return std::nullopt;
  return static_cast<std::uint8_t>(address);
}

void TAsciiFormat::BeginFrame(std::size_t, bool) {
  scanner_.Reset();
}

TFrameScan TAsciiFormat::Scan(std::uint8_t *buffer, std::int32_t held, std::int32_t added) {
  (void)held; // the scanner keeps its own count of what it holds, which is `held`
  scanner_.Scan(buffer, static_cast<std::size_t>(added));
  TFrameScan scan;
  scan.Held = static_cast<std::int32_t>(scanner_.Held());
  switch (scanner_.State()) {
  case TAsciiFrameScanner::asComplete:
    scan.State = TFrameScan::fsComplete;
    scan.Length = scan.Held;
    break;
  case TAsciiFrameScanner::asHunting:
    scan.WaitForRest = true; // no colon yet: the frame has not begun
    break;
  case TAsciiFrameScanner::asInFrame:
  case TAsciiFrameScanner::asAfterCR:
    break;
  }
  return scan;
}

TReceived TAsciiFormat::Unfinished(std::int32_t, bool) const {
  return {};
}

} // namespace modbus
