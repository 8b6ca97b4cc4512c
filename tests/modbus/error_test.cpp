// SPDX-License-Identifier: GPL-3.0-or-later
// The link's message texts and their placeholders.

#include <gtest/gtest.h>

#include "modbus/modbus_error.h"

namespace modbus {
namespace {

// Checks the texts that EModbusError::Format builds from a message and its integer arguments, and
// that a failed assertion is a separate kind of exception. Each row formats its message while the
// table is being built, and the test then compares the finished text. The text is held as
// std::string because what() points into a temporary exception that is gone once the row has been
// made.
struct FormatCase {
  std::string made;
  const char *expected;
};

class ErrorFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(ErrorFormat, FillsPlaceholdersInOrder) {
  EXPECT_EQ(GetParam().made, GetParam().expected);
}

// Two rows go beyond plain filling. 4294967295u must print as an unsigned number, not as -1. In
// "%s %d%%" the integer 5 skips %s and goes to %d, and %% stays as two characters, giving "%s
// 5%%".
INSTANTIATE_TEST_SUITE_P(
    , ErrorFormat,
    testing::Values(FormatCase{EModbusError::Format(SStartingRegisterIndexInvalid, 65500).what(),
                               "Starting register index is invalid (65500)"},
                    FormatCase{EModbusError::Format(SRegisterIndexInvalid, -1).what(),
                               "Register index is invalid (-1)"},
                    FormatCase{EModbusError::Format(SValueOutOfRange, 1, 247).what(),
                               "Value must be between 1 and 247"},
                    FormatCase{EModbusError::Format(SRegisterCountInvalid, 125).what(),
                               "Register count must be between 1 and 125"},
                    FormatCase{EModbusError::Format(SBufferPositionInvalid, 4).what(),
                               "Buffer position is invalid (4)"},
                    FormatCase{EModbusError::Format(SBufferSizeInvalid, 257).what(),
                               "Buffer size is invalid (257)"},
                    FormatCase{EModbusError::Format(SValueOutOfRange, 0, 4294967295u).what(),
                               "Value must be between 0 and 4294967295"},
                    // A missing argument leaves the placeholder instead of reading garbage.
                    FormatCase{EModbusError::Format(SValueOutOfRange, 1).what(),
                               "Value must be between 1 and %d"},
                    FormatCase{EModbusError::Format(SNoActiveConnection).what(),
                               "There is no active connection"},
                    FormatCase{EModbusError::Format("%s %d%%", 5).what(), "%s 5%%"}));

TEST(ModbusErrors, AssertionFailureIsNotAModbusError) {
  try {
    throw EAssertionFailed(SAssertSizeTooSmall);
  } catch (const EModbusError &) {
    // Handlers are tried in order, so this one would take the exception if EAssertionFailed
    // derived from EModbusError. Code that catches link errors therefore lets failed assertions
    // through.
    FAIL() << "caught as EModbusError";
  } catch (const std::exception &e) {
    EXPECT_STREQ(e.what(), "DecodeFrame: The size is too small.");
  }
}

} // namespace
} // namespace modbus
