// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/live_block.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace panel {
namespace {

// Builds a block as read from register 1, so register r sits at index r - 1 and the status word of
// register 60 at index 59. The other registers are zero.
std::vector<std::uint16_t> BlockWithStatus(std::uint16_t status) {
  std::vector<std::uint16_t> block(61, 0);
  block[60 - 1] = status;
  return block;
}

// LED order in the expectation strings: rok gok rac gac desl man auto test.
TStatusLeds Leds(const std::string &pattern) {
  // at() throws when a pattern is shorter than the LED array, so a mistyped expectation fails
  // instead of reading past its end.
  TStatusLeds leds{};
  for (std::size_t i = 0; i < leds.size(); ++i)
    leds[i] = pattern.at(i) == '1';
  return leds;
}

// One status word and all that must be decoded from it; `Leds` is a pattern in the order given
// above.
struct StatusCase {
  std::uint16_t Status;
  const char *Leds;
  TOperatingMode Mode;
  bool MainsOnLoad, GenOnLoad, Starting, Stopping, CoolingDown;
};

class StatusWordTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusWordTest, DecodesLedsModeAndFlags) {
  const StatusCase &c = GetParam();
  TControllerState state;
  // Start from a state with every flag set, so a clear must really clear it.
  state.MainsOnLoad = state.GenOnLoad = state.Starting = state.Stopping = state.CoolingDown = true;
  // Starting from a real mode makes the omNone cases prove that the mode is reset, not merely left
  // alone.
  state.Mode = TOperatingMode::omAuto;

  const auto leds = DecodeLiveBlock(state, 1, BlockWithStatus(c.Status));

  // An assertion and not an expectation, because the next line dereferences the result.
  ASSERT_TRUE(leds.has_value());
  EXPECT_EQ(*leds, Leds(c.Leds));
  EXPECT_EQ(state.Mode, c.Mode);
  EXPECT_EQ(state.MainsOnLoad, c.MainsOnLoad);
  EXPECT_EQ(state.GenOnLoad, c.GenOnLoad);
  EXPECT_EQ(state.Starting, c.Starting);
  EXPECT_EQ(state.Stopping, c.Stopping);
  EXPECT_EQ(state.CoolingDown, c.CoolingDown);
  // The raw word is kept whole in the image, bits that decode to nothing included.
  EXPECT_EQ(state.Regs[60], c.Status);
}

using M = TOperatingMode;
// Bits 0 to 7 light the eight LEDs in order. Bits 2 and 3 also set MainsOnLoad and GenOnLoad, bits
// 8 to 10 the starting, stopping and cooling flags, and bits 11 to 15 change no decoded field.
// With several mode bits set the highest wins: 0x0030 lights two LEDs but gives omManual, and
// 0x00F0 gives omTest. 0x0148 is bits 3, 6 and 8: generator on load, automatic, starting.
INSTANTIATE_TEST_SUITE_P(
    Bits, StatusWordTest,
    ::testing::Values(
        StatusCase{0x0000, "00000000", M::omNone, false, false, false, false, false},
        StatusCase{0x00F0, "00001111", M::omTest, false, false, false, false, false},
        StatusCase{0x0704, "00100000", M::omNone, true, false, true, true, true},
        StatusCase{0xF800, "00000000", M::omNone, false, false, false, false, false},
        StatusCase{0x000F, "11110000", M::omNone, true, true, false, false, false},
        StatusCase{0x0010, "00001000", M::omOff, false, false, false, false, false},
        StatusCase{0x0020, "00000100", M::omManual, false, false, false, false, false},
        StatusCase{0x0040, "00000010", M::omAuto, false, false, false, false, false},
        StatusCase{0x0080, "00000001", M::omTest, false, false, false, false, false},
        StatusCase{0x0030, "00001100", M::omManual, false, false, false, false, false},
        StatusCase{0x0148, "00010010", M::omAuto, false, true, true, false, false}));

// Pins the numbers behind the names, so that inserting or reordering an enumerator fails here.
TEST(LiveBlock, OperatingModeCodesAreFixed) {
  EXPECT_EQ(static_cast<int>(M::omNone), 0);
  EXPECT_EQ(static_cast<int>(M::omOff), 1);
  EXPECT_EQ(static_cast<int>(M::omManual), 2);
  EXPECT_EQ(static_cast<int>(M::omAuto), 3);
  EXPECT_EQ(static_cast<int>(M::omTest), 4);
}

TEST(LiveBlock, FullBlockFillsImageIdentificationAndDate) {
  std::vector<std::uint16_t> block(61);
  // Each register gets a different value, so a shift by one place shows up at once.
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<std::uint16_t>(1000 + i); // register r holds 999 + r
  block[0] = 24;
  block[1] = 123;
  block[2] = 7;
  // The date is packed as 7 bits of year, 4 of month and 5 of day: 7 * 512 + 4 * 32 + 31 = 3743 =
  // 0x0E9F.
  block[58 - 1] = 0x0E9F; // 0000111 0100 11111
  block[60 - 1] = 0x0040;
  TControllerState state;

  ASSERT_TRUE(DecodeLiveBlock(state, 1, block).has_value());

  // The loop keeps to registers that still hold the pattern: 1 to 3, 58 and 60 were overwritten
  // above.
  for (unsigned reg = 4; reg <= 57; ++reg)
    EXPECT_EQ(state.Regs[reg], 999 + reg) << "register " << reg;
  EXPECT_EQ(state.Regs[61], 1060);
  EXPECT_EQ(state.IdentNumber, 24);
  EXPECT_EQ(state.FirmwareVersion, 123);
  EXPECT_EQ(state.SerialNumber, 7);
  EXPECT_EQ(state.MaintYear, 7);
  EXPECT_EQ(state.MaintMonth, 4);
  EXPECT_EQ(state.MaintDay, 31);
  EXPECT_EQ(state.Mode, M::omAuto);
}

TEST(LiveBlock, FailedReadDeliversZerosAndClearsEverythingDecoded) {
  // All bits set first, so the zeros that follow have something to clear in the decoded fields.
  std::vector<std::uint16_t> block(61, 0xFFFF);
  TControllerState state;
  ASSERT_TRUE(DecodeLiveBlock(state, 1, block).has_value());
  // Set by hand because decoding a block doesn't touch the alarm code; RefreshAlarmCode derives it
  // in a step of its own. It must survive the zero block.
  state.AlarmCode = 9;

  // A block of zeros is still a full block: the LEDs are returned, all off, and not withheld.
  const auto leds = DecodeLiveBlock(state, 1, std::vector<std::uint16_t>(61, 0));

  TControllerState expected; // all zero, except what the decoding does not own
  expected.AlarmCode = 9;
  EXPECT_EQ(state, expected);
  EXPECT_EQ(*leds, TStatusLeds{});
}

// The panel never asks for anything but 61 registers from register 1; other shapes must not
// be read beyond what they deliver, nor land in the wrong fields.
TEST(LiveBlock, ShortBlockUpdatesOnlyWhatItDelivered) {
  TControllerState state;
  // The full block gives each field a known value first, so what the short one leaves alone can be
  // told from what it changes.
  std::vector<std::uint16_t> full(61, 5);
  full[60 - 1] = 0x0080;
  full[58 - 1] = 0x0E9F;
  DecodeLiveBlock(state, 1, full);

  const std::vector<std::uint16_t> shortBlock{11, 22};
  // No value returned doesn't mean that nothing happened: registers 1 and 2 are taken into the
  // image and the fields. It means that register 60 was not delivered, so there are no LEDs to
  // show.
  EXPECT_FALSE(DecodeLiveBlock(state, 1, shortBlock).has_value());

  EXPECT_EQ(state.Regs[1], 11);
  EXPECT_EQ(state.Regs[2], 22);
  EXPECT_EQ(state.Regs[3], 5);
  EXPECT_EQ(state.IdentNumber, 11);
  EXPECT_EQ(state.FirmwareVersion, 22);
  EXPECT_EQ(state.SerialNumber, 5); // register 3 was not delivered
  EXPECT_EQ(state.Mode, M::omTest); // no status word delivered: mode and LEDs stay
  EXPECT_EQ(state.MaintDay, 31);
}

TEST(LiveBlock, StatusWordNeedsRegisterSixtyDelivered) {
  TControllerState state;
  // 60 values are the shortest block that still reaches register 60, here at index 59; register 61
  // is not needed for the status word.
  std::vector<std::uint16_t> block(60, 0);
  block[59] = 0x0020;
  EXPECT_TRUE(DecodeLiveBlock(state, 1, block).has_value());
  EXPECT_EQ(state.Mode, M::omManual);

  block.pop_back();
  // If the decoder took the last value for the status word, the mode would change to omOff; it has
  // to stay omManual.
  block[58] = 0x0010; // register 59 now the last delivered value; no status word
  EXPECT_FALSE(DecodeLiveBlock(state, 1, block).has_value());
  EXPECT_EQ(state.Mode, M::omManual);
}

TEST(LiveBlock, EmptyAndOverlongBlocksFromRegisterOne) {
  TControllerState state;
  // An empty block is accepted as a read that delivered nothing, and the state stays as it was
  // built.
  EXPECT_FALSE(DecodeLiveBlock(state, 1, {}).has_value());
  EXPECT_EQ(state, TControllerState{});

  // The image ends at register 61 and throws beyond it, so the surplus values have to be dropped
  // before they are stored. Register 60 holds 0x0010 like the rest, which gives omOff.
  std::vector<std::uint16_t> longBlock(125, 0x0010);
  EXPECT_TRUE(DecodeLiveBlock(state, 1, longBlock).has_value());
  EXPECT_EQ(state.Regs[61], 0x0010);
  EXPECT_EQ(state.Mode, M::omOff);
}

class MisplacedLiveBlockTest : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(MisplacedLiveBlockTest, ChangesNothing) {
  TControllerState state;
  // Decoded by mistake, this block would turn the mode to omTest, while the state before it has
  // omAuto; the comparison would then fail.
  std::vector<std::uint16_t> block(61, 0x00F0);
  DecodeLiveBlock(state, 1, BlockWithStatus(0x0040));
  const TControllerState before = state;

  EXPECT_FALSE(DecodeLiveBlock(state, GetParam(), block).has_value());
  EXPECT_EQ(state, before);
}

// The decoder accepts a block from register 1 and no other start, even one inside the image. Start
// 60 would put the first value right on the status word, and 61 is the image's last register.
INSTANTIATE_TEST_SUITE_P(Starts, MisplacedLiveBlockTest,
                         ::testing::Values<std::uint16_t>(2, 3, 30, 60, 61));

// A start register and the route it must take.
struct RouteCase {
  std::uint16_t Start;
  TBlockRoute Route;
};

class BlockRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(BlockRouteTest, RoutesByStartRegister) {
  const RouteCase &c = GetParam();
  TControllerState state;
  TLiveBlockHandler handler(state);
  std::vector<std::uint16_t> block = BlockWithStatus(0x0080);
  block[0] = 77;
  // Counted outside the callbacks, so the test can also tell that one was not called when it
  // shouldn't be.
  int ledCalls = 0;
  std::vector<std::uint16_t> parameters;
  handler.OnStatusLeds = [&](const TStatusLeds &) { ++ledCalls; };
  handler.OnParameterBlock = [&](std::uint16_t start, std::span<const std::uint16_t> values,
                                 bool valid) {
    EXPECT_EQ(start, c.Start);
    // The handler passes the caller's flag through; the call below gives false.
    EXPECT_FALSE(valid);
    parameters.assign(values.begin(), values.end());
  };

  EXPECT_EQ(handler.HoldingRegistersRead(c.Start, 61, block, false), c.Route);

  // The route depends on the start register alone, so 61 is routed as live, but the decoder then
  // refuses it because the block doesn't begin at register 1. No LEDs are reported and the state
  // stays untouched.
  const bool decoded = c.Route == TBlockRoute::brLive && c.Start == 1;
  EXPECT_EQ(ledCalls, decoded ? 1 : 0);
  EXPECT_EQ(state.IdentNumber, decoded ? 77 : 0);
  // This also proves that the parameter callback ran: its own expectations would pass unnoticed if
  // it were never called.
  EXPECT_EQ(parameters.size(), c.Route == TBlockRoute::brParameters ? 61u : 0u);
  if (!decoded) {
    EXPECT_EQ(state, TControllerState{});
  }
}

// Both ranges are tested at their edges: 1 to 61 is live and 401 to 447 is parameters, while the
// neighbours 0, 62, 400 and 448 are ignored.
INSTANTIATE_TEST_SUITE_P(Starts, BlockRouteTest,
                         ::testing::Values(RouteCase{1, TBlockRoute::brLive},
                                           RouteCase{61, TBlockRoute::brLive},
                                           RouteCase{0, TBlockRoute::brIgnored},
                                           RouteCase{62, TBlockRoute::brIgnored},
                                           RouteCase{400, TBlockRoute::brIgnored},
                                           RouteCase{401, TBlockRoute::brParameters},
                                           RouteCase{447, TBlockRoute::brParameters},
                                           RouteCase{448, TBlockRoute::brIgnored},
                                           RouteCase{30008, TBlockRoute::brIgnored},
                                           RouteCase{65535, TBlockRoute::brIgnored}));

TEST(LiveBlockHandler, LogsEveryDeliveredValueInOrderBeforeRouting) {
  TControllerState state;
  TLiveBlockHandler handler(state);
  std::vector<std::tuple<std::uint32_t, std::uint16_t, int>> log;
  // Register numbers are 32 bits wide here, although a start register has 16.
  handler.LogSingleRegister = [&](std::uint32_t reg, std::uint16_t value, int flag) {
    log.emplace_back(reg, value, flag);
  };
  handler.OnParameterBlock = [&](std::uint16_t, std::span<const std::uint16_t>, bool) {
    log.emplace_back(0, 0, 0); // marks when the routing happened
  };

  const std::vector<std::uint16_t> block{10, 20, 30};
  handler.HoldingRegistersRead(401, 3, block);
  // 65534 + 2 = 65536, which would wrap to 0 in 16 bits. The route is ignored, yet the values are
  // logged all the same.
  handler.HoldingRegistersRead(65534, 3, block); // addresses go past 16 bits, not back to 0

  using L = std::tuple<std::uint32_t, std::uint16_t, int>;
  // The zero entry stands after the three values of the first read, so logging comes before
  // routing; the second read has no such entry because it reaches no parameter callback.
  EXPECT_EQ(log, (std::vector<L>{L{401, 10, 1}, L{402, 20, 1}, L{403, 30, 1}, L{0, 0, 0},
                                 L{65534, 10, 1}, L{65535, 20, 1}, L{65536, 30, 1}}));
}

// The number of values handled is the smaller of the count claimed and the values delivered, in
// both directions.
TEST(LiveBlockHandler, RegCountNeverWidensTheRead) {
  TControllerState state;
  TLiveBlockHandler handler(state);
  int logged = 0;
  handler.LogSingleRegister = [&](std::uint32_t, std::uint16_t, int) { ++logged; };
  const std::vector<std::uint16_t> block{1, 2, 3};

  handler.HoldingRegistersRead(1, 61, block); // claims 61, delivers 3
  EXPECT_EQ(logged, 3);
  handler.HoldingRegistersRead(1, 2, block); // claims fewer than delivered
  // 3 from the first call and 2 from the second: the third value is left out because the count
  // says 2.
  EXPECT_EQ(logged, 5);
  EXPECT_EQ(state.Regs[3], 3);
  EXPECT_EQ(state.SerialNumber, 3);
}

// 0x0103 & 0xFF = 3, and 0xFF00 gives 0, so an upper byte alone is no alarm. The decoder doesn't
// do this step; it has to be called once register 59 is in the image.
TEST(ControllerStateRules, AlarmCodeTakesTheLowByteOfRegister59) {
  TControllerState state;
  state.Regs[59] = 0x0103;
  RefreshAlarmCode(state);
  EXPECT_EQ(state.AlarmCode, 3);
  state.Regs[59] = 0xFF00;
  RefreshAlarmCode(state);
  EXPECT_EQ(state.AlarmCode, 0);
}

// `After` equal to `Value` means that the reading must stay and the function must report no
// replacement.
struct SensorCase {
  unsigned Reg;
  std::uint16_t Value;
  std::uint16_t After;
};

class SensorReplacementTest : public ::testing::TestWithParam<SensorCase> {};

TEST_P(SensorReplacementTest, ReplacesOnlyAboveTheLimit) {
  const SensorCase &c = GetParam();
  TControllerState state;
  state.Regs[c.Reg] = c.Value;
  // The register number picks the rule, so one table serves both sensors.
  const bool replaced = c.Reg == kRegOilPressure ? ReplaceOutOfRangeOilPressure(state)
                                                 : ReplaceOutOfRangeWaterTemperature(state);
  EXPECT_EQ(state.Regs[c.Reg], c.After);
  EXPECT_EQ(replaced, c.Value != c.After);
}

// The limits themselves are still valid: 1000 and 250 stay, 1001 and 251 become 0. Values are
// compared unsigned; read as signed, 0x8000 would be negative and slip under the limit.
INSTANTIATE_TEST_SUITE_P(Limits, SensorReplacementTest,
                         ::testing::Values(SensorCase{38, 1000, 1000}, SensorCase{38, 1001, 0},
                                           SensorCase{38, 0xFFFF, 0}, SensorCase{38, 350, 350},
                                           SensorCase{39, 250, 250}, SensorCase{39, 251, 0},
                                           SensorCase{39, 0x8000, 0}, SensorCase{39, 90, 90}));

TEST(ControllerStateRules, ClearImageKeepsDecodedFields) {
  TControllerState state;
  std::vector<std::uint16_t> block(61, 0x1234);
  // 0x0084 is bits 7 and 2, so the mode is omTest and MainsOnLoad is set, which leaves decoded
  // fields that could be lost.
  block[60 - 1] = 0x0084;
  DecodeLiveBlock(state, 1, block);
  TControllerState expected = state;
  // The expectation is a copy of the state with an empty image, so a change to any other field by
  // ClearImage fails the comparison.
  expected.Regs = TRegisterImage{};

  ClearImage(state);

  EXPECT_EQ(state, expected);
  EXPECT_EQ(state.Mode, M::omTest);
  EXPECT_EQ(state.IdentNumber, 0x1234);
}

// Valid indexes are 1 to 61, the registers' own numbers. Index 0 throws like 62 does, so a loop
// over the image has to start at 1.
TEST(ControllerStateRules, RegisterImageIsIndexedByRegisterNumber) {
  TRegisterImage image;
  image[1] = 1;
  image[61] = 61;
  EXPECT_EQ(image[1], 1);
  EXPECT_EQ(image[61], 61);
  EXPECT_THROW(image[0], std::out_of_range);
  EXPECT_THROW(image[62], std::out_of_range);
}

} // namespace
} // namespace panel
