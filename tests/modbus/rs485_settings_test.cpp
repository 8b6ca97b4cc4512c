// SPDX-License-Identifier: GPL-3.0-or-later
// Pseudo-terminals refuse TIOCGRS485, so the decision of what to write is checked on its own.
#include "modbus/rs485_settings.h"
#include "modbus/serial_port.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using modbus::Rs485Enabled;

serial_rs485 Held(unsigned flags, unsigned before, unsigned after) {
  serial_rs485 rs{};
  rs.flags = flags;
  rs.delay_rts_before_send = before;
  rs.delay_rts_after_send = after;
  return rs;
}

struct Rs485Case {
  const char *name;
  serial_rs485 held;
  unsigned flags; // expected
};

class Rs485Test : public ::testing::TestWithParam<Rs485Case> {};

TEST_P(Rs485Test, TurnsTheModeOnAndKeepsTheRest) {
  const serial_rs485 written = Rs485Enabled(GetParam().held);
  EXPECT_EQ(written.flags, GetParam().flags);
  EXPECT_EQ(written.delay_rts_before_send, GetParam().held.delay_rts_before_send);
  EXPECT_EQ(written.delay_rts_after_send, GetParam().held.delay_rts_after_send);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, Rs485Test,
    ::testing::Values(
        // Nothing set anywhere: RTS high while sending.
        Rs485Case{"Zeroed", Held(0, 0, 0), SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND},
        // An inverting transceiver (RTS low while sending), with the board's delays.
        Rs485Case{"InvertedPolarityAndDelays", Held(SER_RS485_RTS_AFTER_SEND, 2, 5),
                  SER_RS485_ENABLED | SER_RS485_RTS_AFTER_SEND},
        // Already on, with echo and bus termination a udev rule asked for.
        Rs485Case{"AlreadyOnWithExtras",
                  Held(SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND | SER_RS485_RX_DURING_TX |
                           SER_RS485_TERMINATE_BUS,
                       0, 1),
                  SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND | SER_RS485_RX_DURING_TX |
                      SER_RS485_TERMINATE_BUS}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClampedPollMs, LongWaitsStayFinite) {
  EXPECT_EQ(modbus::ClampedPollMs(0), 0);
  EXPECT_EQ(modbus::ClampedPollMs(1500), 1500);
  EXPECT_EQ(modbus::ClampedPollMs(INT_MAX), INT_MAX);
  EXPECT_EQ(modbus::ClampedPollMs(static_cast<std::uint64_t>(INT_MAX) + 1), INT_MAX);
  EXPECT_EQ(modbus::ClampedPollMs(0xFFFFFFFEu), INT_MAX); // a receive time-out near the top
}

} // namespace
