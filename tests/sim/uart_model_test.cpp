// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated UART: what a receiver at one line format assembles from characters sent at
// another, two units answering at once, and z48sim answering only a master at its own settings.

#include "sim/uart_model.h"
#include "support/sim_process.h"

#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace sim;

namespace {

LineFormat Format(int baud, char parity, int stopBits = 1) {
  LineFormat f;
  f.baud = baud;
  f.parity = parity;
  f.stopBits = stopBits;
  return f;
}

// A read request with every bit pattern a frame has: zeros, ones, odd and even counts of ones.
const std::vector<uint8_t> kRequest = {0x01, 0x03, 0x00, 0x01, 0x00, 0x3D, 0xD5, 0xDB, 0xFF, 0x7E};

struct TFormatCase {
  const char *name;
  LineFormat sent;
  LineFormat receiver;
  bool intact; // every character assembled as sent, without an error
};

class UartFormats : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(UartFormats, ReceiverAssemblesOnlyWhatItsFormatCanRead) {
  const TFormatCase &c = GetParam();
  const auto chars = Receive(Transmit(kRequest, c.sent), c.receiver);
  std::vector<uint8_t> good;
  bool anyError = false;
  for (const auto &ch : chars) {
    anyError = anyError || ch.Bad();
    if (!ch.Bad())
      good.push_back(ch.byte);
  }
  if (c.intact) {
    EXPECT_FALSE(anyError);
    EXPECT_EQ(good, kRequest);
  } else {
    EXPECT_NE(good, kRequest); // never the request a controller would answer
    EXPECT_TRUE(anyError || chars.size() != kRequest.size());
  }
  EXPECT_EQ(SameFraming(c.sent, c.receiver), c.intact);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UartFormats,
    ::testing::Values(
        TFormatCase{"same_8E1", Format(19200, 'E'), Format(19200, 'E'), true},
        TFormatCase{"same_8N1", Format(9600, 'N'), Format(9600, 'N'), true},
        // A receiver checks one stop bit: a second is idle line to it.
        TFormatCase{"two_stop_bits_heard_by_one", Format(9600, 'N', 2), Format(9600, 'N'), true},
        TFormatCase{"one_stop_bit_heard_by_two", Format(9600, 'N'), Format(9600, 'N', 2), true},
        TFormatCase{"even_to_none", Format(19200, 'E'), Format(19200, 'N'), false},
        TFormatCase{"none_to_even", Format(19200, 'N'), Format(19200, 'E'), false},
        TFormatCase{"even_to_odd", Format(19200, 'E'), Format(19200, 'O'), false},
        TFormatCase{"twice_the_rate", Format(19200, 'E'), Format(9600, 'E'), false},
        TFormatCase{"half_the_rate", Format(9600, 'N'), Format(19200, 'N'), false},
        TFormatCase{"far_slower_receiver", Format(115200, 'N'), Format(1200, 'N'), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UartModel, ParityBitFollowsTheCountOfOnes) {
  // 0x03 has two ones: even parity adds 0, odd parity adds 1 (start, 8 data, parity, stop).
  EXPECT_EQ(Transmit({0x03}, Format(9600, 'E')).levels[9], 0);
  EXPECT_EQ(Transmit({0x03}, Format(9600, 'O')).levels[9], 1);
  EXPECT_EQ(Transmit({0x07}, Format(9600, 'E')).levels[9], 1);
}

TEST(UartModel, TwoRepliesAtOnceCollideIntoAMangledFrame) {
  const std::vector<uint8_t> a = {0x02, 0x03, 0x02, 0x30, 0x39, 0x6D, 0xB2};
  const std::vector<uint8_t> b = {0x02, 0x03, 0x02, 0x32, 0x2D, 0x2C, 0x7B};
  const LineFormat f = Format(19200, 'E');
  for (int offset : {1, 5, 11, 17}) {
    const auto chars = Receive(Collide(Transmit(a, f), Transmit(b, f), offset), f);
    std::vector<uint8_t> bytes;
    for (const auto &c : chars)
      bytes.push_back(c.byte);
    EXPECT_NE(bytes, a) << offset;
    EXPECT_NE(bytes, b) << offset;
  }
  // At no offset and with equal bytes, the units are indistinguishable.
  const auto same = Receive(Collide(Transmit(a, f), Transmit(a, f), 0), f);
  ASSERT_EQ(same.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(same[i].byte, a[i]);
}

// libmodbus's client at the given settings; the number of registers read (-1: failed).
int ReadWith(const std::string &path, int baud, char parity, int address, uint16_t *regs) {
  modbus_t *ctx = modbus_new_rtu(path.c_str(), baud, parity, 8, 1);
  modbus_set_slave(ctx, address);
  modbus_set_response_timeout(ctx, 0, 300000);
  int n = -1;
  if (modbus_connect(ctx) == 0)
    n = modbus_read_registers(ctx, 1, 3, regs);
  modbus_close(ctx);
  modbus_free(ctx);
  return n;
}

TEST(Z48SimUart, AnswersOnlyAMasterAtItsOwnSettings) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--baud", "19200", "--parity", "E", "--pace"});
  uint16_t regs[3] = {};
  EXPECT_EQ(ReadWith(sim.LinkPath(), 19200, 'E', 1, regs), 3);
  EXPECT_EQ(regs[2], 12341);
  for (auto [baud, parity] : {std::pair{19200, 'N'}, {19200, 'O'}, {9600, 'E'}, {38400, 'E'}})
    EXPECT_EQ(ReadWith(sim.LinkPath(), baud, parity, 1, regs), -1) << baud << parity;
  // --ignore-line-settings keeps the old, forgiving line.
  testsupport::SimProcess loose(Z48SIM_PATH, {"--baud", "19200", "--ignore-line-settings"});
  EXPECT_EQ(ReadWith(loose.LinkPath(), 9600, 'N', 1, regs), 3);
}

TEST(Z48SimUart, DuplicateAddressAnswersWithAMangledFrame) {
  testsupport::SimProcess sim(Z48SIM_PATH, {"--address", "1,2", "--duplicate", "2"});
  uint16_t regs[3] = {};
  EXPECT_EQ(ReadWith(sim.LinkPath(), 9600, 'N', 1, regs), 3);
  EXPECT_EQ(ReadWith(sim.LinkPath(), 9600, 'N', 2, regs), -1);
}

} // namespace
