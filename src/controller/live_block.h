// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding a delivered block of holding registers into the controller state, and the routing
// of any delivered block (live range, parameter range, anything else).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "controller/controller_state.h"

namespace panel {

// The eight LEDs driven by status bits 0..7; the index is the bit number.
enum TStatusLed : std::size_t {
  ledRok = 0,  // mains OK
  ledGok = 1,  // generator OK
  ledRac = 2,  // mains on load
  ledGac = 3,  // generator on load
  ledDesl = 4, // mode Off ("Desligado")
  ledMan = 5,  // mode Manual
  ledAuto = 6, // mode Automatic
  ledTest = 7, // mode Test
};
inline constexpr std::size_t kStatusLedCount = 8;
using TStatusLeds = std::array<bool, kStatusLedCount>; // true = lit

// Decodes a live-range block (1 <= startReg <= 61) into `state`.
//
// The panel only ever asks for 61 registers from register 1; anything else is handled so that
// no value is read that was not delivered and no register is mislabelled:
//  - A block from register 1 writes its values (at most 61) into the image. The identification
//    fields take registers 1..3 as far as they were delivered; the maintenance date is unpacked
//    from the image. The status word is decoded only if register 60 was delivered; a shorter
//    block leaves Mode, the flags and the LEDs as they were.
//  - A block starting at 2..61 changes nothing: read by position its values would land in the
//    wrong fields (register 5 as the identification number), and the image takes only blocks
//    from register 1.
// Returns the new LED states when the status word was decoded, std::nullopt when the LEDs
// keep their states. Raises nothing.
std::optional<TStatusLeds> DecodeLiveBlock(TControllerState &state, std::uint16_t startReg,
                                           std::span<const std::uint16_t> values);

// Decodes a status word into the LED states, Mode and the five flags of `state` (the steps
// shared by every live block). Returns the LED states.
TStatusLeds DecodeStatusWord(TControllerState &state, std::uint16_t status);

enum class TBlockRoute { brLive, brParameters, brIgnored };

// Which way a block starting at `startReg` goes: 1..61 live, 401..447 parameters, else ignored.
TBlockRoute RouteOf(std::uint16_t startReg);

// The live half of the reply handler of the holding-register reads: logs every delivered value,
// then routes the block. Failed reads arrive as all-zero blocks and are decoded like any other.
class TLiveBlockHandler {
public:
  // Called once per delivered value, in order and before the routing, with the register
  // address (start plus position, not wrapped at 16 bits), the value and the flag 1.
  // Left empty it does nothing, as the panel keeps no register log.
  std::function<void(std::uint32_t reg, std::uint16_t value, int flag)> LogSingleRegister;
  // Receives the LED states after a live block that carried the status word.
  std::function<void(const TStatusLeds &)> OnStatusLeds;
  // Receives a block starting at 401..447 (the parameter page) with whether the read succeeded,
  // which the parameter page needs and the live decoding does not; the state is not touched.
  std::function<void(std::uint16_t startReg, std::span<const std::uint16_t> values,
                     bool validReply)>
      OnParameterBlock;

  explicit TLiveBlockHandler(TControllerState &state) : State(state) {}

  // Handles one delivered block; `regCount` is the request's count and never widens the read
  // beyond `values`; `validReply` is false when the client delivered zeros for a failed read.
  // Returns the route taken. Raises whatever the callbacks raise.
  TBlockRoute HoldingRegistersRead(std::uint16_t startReg, std::uint16_t regCount,
                                   std::span<const std::uint16_t> values, bool validReply = true);

private:
  TControllerState &State;
};

} // namespace panel
