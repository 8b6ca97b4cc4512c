// SPDX-License-Identifier: GPL-3.0-or-later
// Frames as the connection reports them, read back in their RTU form whatever the framing.
#include <optional>
#include <string>

#include "link_fixture.h"
#include "modbus/wire_frame.h"

namespace {

using linktest::AsciiFrame;
using linktest::Bytes;
using linktest::WithCRC;
using modbus::TWireFraming;

// Both functions are driven from tables, with no connection open: ViewWireFrame for the RTU form
// and the Whole flag, WireFrameAddress for the address alone. Text turns an ASCII-framing string
// into the byte vector both take, one byte per character, so all three framings go through the
// same loops.
Bytes Text(const std::string &text) {
  return Bytes(text.begin(), text.end());
}

// Rtu is compared even when Whole is false: a frame with a wrong checksum still gives its bytes,
// while an empty Rtu means that none are reported.
struct TViewCase {
  const char *Name;
  TWireFraming Framing;
  Bytes Wire;
  bool Whole;
  Bytes Rtu;
};

TEST(WireFrameTest, EachFramingReadsBackAsItsRtuForm) {
  const Bytes pdu = {0x01, 0x03, 0x00, 0x01, 0x00, 0x02};
  Bytes badCrc = WithCRC(pdu);
  // The RTU form of an RTU frame is the wire itself, so the wrong CRC must come back as received,
  // not corrected.
  badCrc.back() ^= 0x01;
  std::string badLrc = AsciiFrame(pdu);
  // The pdu bytes add up to 7, so the LRC is F9 and index 13, after the colon and twelve digits,
  // holds its F, which becomes 0. The digits still decode, hence the expected Rtu: the pdu with a
  // freshly computed CRC.
  badLrc[13] = badLrc[13] == '0' ? '1' : '0';
  std::string lower = AsciiFrame({0x0A, 0x03, 0x00, 0xFF});
  for (char &c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Transaction 0x1234, protocol 0, length 6, then the six bytes from the unit address on; the RTU
  // form drops the first six bytes and appends a CRC.
  const Bytes mbap = {0x12, 0x34, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x02};
  Bytes mbapProtocol = mbap;
  mbapProtocol[3] = 1;
  // Five bytes follow a length field of 6 here, and seven in mbapLong: the length must match
  // exactly.
  const Bytes mbapShort(mbap.begin(), mbap.end() - 1);
  Bytes mbapLong = mbap;
  mbapLong.push_back(0);

  const TViewCase cases[] = {
      {"rtu", TWireFraming::wfRtu, WithCRC(pdu), true, WithCRC(pdu)},
      {"rtu bad crc", TWireFraming::wfRtu, badCrc, false, badCrc},
      {"rtu too short", TWireFraming::wfRtu, {0x01, 0x03, 0x00}, false, {0x01, 0x03, 0x00}},
      {"ascii", TWireFraming::wfAscii, Text(AsciiFrame(pdu)), true, WithCRC(pdu)},
      {"ascii lower-case hex", TWireFraming::wfAscii, Text(lower), true,
       WithCRC({0x0A, 0x03, 0x00, 0xFF})},
      {"ascii bad lrc", TWireFraming::wfAscii, Text(badLrc), false, WithCRC(pdu)},
      {"ascii without cr lf", TWireFraming::wfAscii, Text(":010300010002F9"), false, {}},
      {"ascii not hex", TWireFraming::wfAscii, Text(":01030G010002F9\r\n"), false, {}},
      {"ascii odd digits", TWireFraming::wfAscii, Text(":010300010002F\r\n"), false, {}},
      {"modbus tcp", TWireFraming::wfModbusTcp, mbap, true, WithCRC(pdu)},
      {"modbus tcp protocol 1", TWireFraming::wfModbusTcp, mbapProtocol, false, {}},
      {"modbus tcp cut short", TWireFraming::wfModbusTcp, mbapShort, false, {}},
      {"modbus tcp with a stray byte", TWireFraming::wfModbusTcp, mbapLong, false, {}},
      {"nothing", TWireFraming::wfModbusTcp, {}, false, {}},
  };
  for (const TViewCase &c : cases) {
    const modbus::TWireFrameView view = modbus::ViewWireFrame(c.Framing, c.Wire);
    EXPECT_EQ(view.Whole, c.Whole) << c.Name;
    EXPECT_EQ(view.Rtu, c.Rtu) << c.Name;
  }
}

// The address is read without asking for a whole frame: byte 0 in RTU, the two hex digits after
// the colon in ASCII (0A gives 10), byte 6 in Modbus TCP. A frame that ends before it, or ASCII
// text without its colon, gives nullopt.
TEST(WireFrameTest, TheAddressComesFromWhereTheFramingPutsIt) {
  struct TCase {
    TWireFraming Framing;
    Bytes Wire;
    std::optional<std::uint8_t> Address;
  };
  const TCase cases[] = {
      {TWireFraming::wfRtu, {0x05, 0x03}, 5},
      {TWireFraming::wfRtu, {}, std::nullopt},
      {TWireFraming::wfAscii, Text(":0A03"), 10},
      {TWireFraming::wfAscii, Text(":0"), std::nullopt},
      {TWireFraming::wfAscii, Text("0A03"), std::nullopt},
      {TWireFraming::wfModbusTcp, {0x01, 0x05, 0, 0, 0, 6, 0x09}, 9},
      {TWireFraming::wfModbusTcp, {0x01, 0x05, 0, 0, 0, 6}, std::nullopt},
  };
  for (const TCase &c : cases)
    EXPECT_EQ(modbus::WireFrameAddress(c.Framing, c.Wire), c.Address)
        << std::string(c.Wire.begin(), c.Wire.end());
}

} // namespace
