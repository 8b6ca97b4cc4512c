// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/live_block.h"

#include <algorithm>

#include "panel/params/parameter_block.h"

namespace panel {

// Turns delivered register blocks into controller state and LED states. HoldingRegistersRead trims
// the block, logs it and picks a route from the start address alone. A live block goes to
// DecodeLiveBlock, which fills the image and the decoded fields and hands the status word to
// DecodeStatusWord. The LED array travels back as a return value and reaches OnStatusLeds only if
// that word was delivered. A parameter block goes to its callback with the state untouched.
TStatusLeds DecodeStatusWord(TControllerState &state, std::uint16_t status) {
  // The loop only ever sets these three, so without this reset a bit that has dropped would leave
  // its old value standing.
  state.MainsOnLoad = false;
  state.GenOnLoad = false;
  state.Mode = TOperatingMode::omNone;

  TStatusLeds leds{};
  // Ascending order matters: with several mode bits set every mode LED lights and the
  // highest bit decides Mode.
  for (std::size_t bit = 0; bit < kStatusLedCount; ++bit) {
    // Status 0x0068 has bits 3, 5 and 6 set: GenOnLoad becomes true and Mode passes through
    // omManual to end at omAuto.
    const bool set = (status >> bit) & 1u;
    leds[bit] = set;
    if (!set)
      continue;
    switch (bit) {
    case ledRac:
      state.MainsOnLoad = true;
      break;
    case ledGac:
      state.GenOnLoad = true;
      break;
    case ledDesl:
      state.Mode = TOperatingMode::omOff;
      break;
    case ledMan:
      state.Mode = TOperatingMode::omManual;
      break;
    case ledAuto:
      state.Mode = TOperatingMode::omAuto;
      break;
    case ledTest:
      state.Mode = TOperatingMode::omTest;
      break;
    default: // mains OK and generator OK only light their LEDs
      break;
    }
  }
  // Bits 8 to 10 lie beyond the loop's eight LEDs, so they are read by mask.
  state.Starting = (status & kStatusStarting) != 0;
  state.Stopping = (status & kStatusStopping) != 0;
  state.CoolingDown = (status & kStatusCoolingDown) != 0;
  return leds;
}

std::optional<TStatusLeds> DecodeLiveBlock(TControllerState &state, std::uint16_t startReg,
                                           std::span<const std::uint16_t> values) {
  if (startReg != kLiveFirstReg)
    return std::nullopt;

  // The cut at 61 keeps the loop inside the image, whose index check would throw at register 62.
  const std::size_t delivered = std::min<std::size_t>(values.size(), kLiveRegCount);
  for (std::size_t i = 0; i < delivered; ++i)
    state.Regs[static_cast<unsigned>(kLiveFirstReg + i)] = values[i];

  // Position p (from 0) holds register p + 1 because the block starts at register 1.
  const auto deliveredReg = [&](unsigned reg) { return reg - kLiveFirstReg < delivered; };
  if (deliveredReg(kRegIdentNumber))
    state.IdentNumber = values[kRegIdentNumber - kLiveFirstReg];
  if (deliveredReg(kRegFirmwareVersion))
    state.FirmwareVersion = values[kRegFirmwareVersion - kLiveFirstReg];
  if (deliveredReg(kRegSerialNumber))
    state.SerialNumber = values[kRegSerialNumber - kLiveFirstReg];

  // Taken from the image, so a block that ends before register 58 unpacks the date already held.
  // Example: 0x30B1 gives year 24, month 5, day 17.
  const std::uint16_t date = state.Regs[kRegMaintenanceDate];
  state.MaintYear = static_cast<std::uint8_t>((date >> kMaintYearShift) & kMaintYearMask);
  state.MaintMonth = static_cast<std::uint8_t>((date >> kMaintMonthShift) & kMaintMonthMask);
  state.MaintDay = static_cast<std::uint8_t>(date & kMaintDayMask);

  if (!deliveredReg(kRegStatusWord))
    return std::nullopt;
  return DecodeStatusWord(state, values[kRegStatusWord - kLiveFirstReg]);
}

TBlockRoute RouteOf(std::uint16_t startReg) {
  if (startReg >= kLiveFirstReg && startReg <= kLiveLastReg)
    return TBlockRoute::brLive;
  if (startReg >= kParamFirstRegister && startReg <= kParamLastRegister)
    return TBlockRoute::brParameters;
  return TBlockRoute::brIgnored;
}

TBlockRoute TLiveBlockHandler::HoldingRegistersRead(std::uint16_t startReg, std::uint16_t regCount,
                                                    std::span<const std::uint16_t> values,
                                                    bool validReply) {
  // Asking first() for more values than the span holds is undefined behaviour, hence the smaller
  // of the two counts.
  const auto block = values.first(std::min<std::size_t>(regCount, values.size()));
  if (LogSingleRegister) {
    for (std::size_t i = 0; i < block.size(); ++i)
      LogSingleRegister(static_cast<std::uint32_t>(startReg + i), block[i], 1);
  }
  const TBlockRoute route = RouteOf(startReg);
  switch (route) {
  case TBlockRoute::brLive:
    if (const auto leds = DecodeLiveBlock(State, startReg, block); leds && OnStatusLeds)
      OnStatusLeds(*leds);
    break;
  case TBlockRoute::brParameters:
    if (OnParameterBlock)
      OnParameterBlock(startReg, block, validReply);
    break;
  case TBlockRoute::brIgnored:
    break;
  }
  return route;
}

} // namespace panel
