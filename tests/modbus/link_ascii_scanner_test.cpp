// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/ascii_frame_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modbus::TAsciiFrameScanner;

// Feeds TAsciiFrameScanner the pieces that successive reads deliver and checks its final state and
// the bytes it holds. The buffer belongs to the caller and lives across reads, while the scanner
// tracks how much of its front is in use. Each piece must therefore be stored behind the held
// bytes before Scan is called with its length.
struct ScanCase {
  const char *name;
  std::vector<std::string> reads; // what each read delivers
  TAsciiFrameScanner::TState state;
  std::string frame; // bytes held at the front when done
};

class AsciiScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AsciiScanTest, FindsTheFrame) {
  const ScanCase &c = GetParam();
  std::vector<std::uint8_t> buffer(64, 0);
  TAsciiFrameScanner scanner;
  for (const std::string &read : c.reads) {
    // A complete frame stays at the front of the buffer, so reading stops here and later pieces
    // are not delivered.
    if (scanner.State() == TAsciiFrameScanner::asComplete)
      break;
    // In StrayBytesFirst the first read leaves nothing held, the second leaves ":01", and the
    // third is then stored at offset 3.
    std::copy(read.begin(), read.end(), buffer.begin() + static_cast<long>(scanner.Held()));
    scanner.Scan(buffer.data(), read.size());
  }
  EXPECT_EQ(scanner.State(), c.state);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<long>(scanner.Held())),
            c.frame);
}

// After CR a colon starts a new frame, but another character such as X drops the frame. The
// "02\r\n" that follows has no colon, so the scanner is still hunting.
INSTANTIATE_TEST_SUITE_P(
    Reads, AsciiScanTest,
    ::testing::Values(
        ScanCase{"OneRead", {":0103\r\n"}, TAsciiFrameScanner::asComplete, ":0103\r\n"},
        ScanCase{"StrayBytesFirst",
                 {"xx\x01", "zz:01", "03\r", "\n"},
                 TAsciiFrameScanner::asComplete,
                 ":0103\r\n"},
        ScanCase{
            "SecondColonRestarts", {":01:0203\r\n"}, TAsciiFrameScanner::asComplete, ":0203\r\n"},
        ScanCase{
            "ColonAfterCRRestarts", {":01\r:02\r\n"}, TAsciiFrameScanner::asComplete, ":02\r\n"},
        ScanCase{
            "RestOfReadDropped", {":01\r\nGARBAGE"}, TAsciiFrameScanner::asComplete, ":01\r\n"},
        ScanCase{"CRWithoutLF", {":01\rX", "02\r\n"}, TAsciiFrameScanner::asHunting, ""},
        ScanCase{"InProgress", {"ab:01", "02"}, TAsciiFrameScanner::asInFrame, ":0102"},
        ScanCase{"NoColon", {"0103\r\n"}, TAsciiFrameScanner::asHunting, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
