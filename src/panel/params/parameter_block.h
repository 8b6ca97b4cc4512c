// SPDX-License-Identifier: GPL-3.0-or-later
// The controller's parameter block: holding registers 401 to 447, read whole with one
// function-3 request and written back whole with one function-16 request. The block has no
// header or checksum of its own; this file fixes its order and how each register is shown.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/text.h"

namespace panel {

inline constexpr std::uint16_t kParamFirstRegister = 401;
inline constexpr std::size_t kParamCount = 47;
inline constexpr std::uint16_t kParamLastRegister = kParamFirstRegister + kParamCount - 1;

using TParamBlock = std::array<std::uint16_t, kParamCount>;

// How a register's value becomes the content of its control and back.
enum TParamEncoding : std::uint8_t {
  peInteger,       // spin editor, 0 up to Max
  peHundredths,    // decimal editor showing value / 100
  peInputFunction, // group of eight radio buttons, code 0..7
  peListIndex,     // drop-down list, item index = value
  peListPlusOne,   // drop-down list, item index = value - 1 (speed sensor)
  peCheckBox,      // 1 checked, 2 not checked
};

// Which item table a list register shows.
enum TParamList : std::uint8_t { plNone, plOutputFunction, plTemperature, plPressure, plSpeed };

// The captions, titles, list items and tooltips below are whole string literals, marked for
// translation in this context (the parameter page shows them translated); units stay as they are.
inline constexpr const char *kParamTextContext = "parameters";

struct TParamRegister {
  std::uint16_t Register;
  std::string_view Control; // name of the control on the page
  std::string_view Caption; // label beside it, or the title of its group
  std::string_view Unit;    // unit label after it; empty when none
  std::string_view Group;   // title of the group box holding it; empty in the left column
  int Max;                  // largest accepted value for integers; unused otherwise
  TParamEncoding Encoding;
  TParamList List;
};

// The 47 registers in block order; index = register - 401.
extern const std::array<TParamRegister, kParamCount> kParamRegisters;

// Returns the table row of `reg`; throws std::out_of_range outside 401..447.
const TParamRegister &ParamRegister(std::uint16_t reg);

inline constexpr std::size_t ParamIndex(std::uint16_t reg) {
  return reg - kParamFirstRegister;
}

// Auxiliary inputs 1..4: function-code register and delay register of each.
inline constexpr std::array<std::uint16_t, 4> kInputFunctionRegisters{424, 426, 428, 430};
inline constexpr std::array<std::uint16_t, 4> kInputDelayRegisters{425, 427, 429, 431};
inline constexpr int kInputCount = 4;
inline constexpr int kInputCodeCount = 8;

// Captions of the eight radio buttons of each input group, code 0 at the top.
extern const std::array<std::string_view, kInputCodeCount> kInputFunctionCaptions;
// Items of the two output-function lists (registers 432, 433).
extern const std::array<std::string_view, 18> kOutputFunctionItems;
extern const std::array<std::string_view, 4> kTemperatureSensorItems; // register 435
extern const std::array<std::string_view, 4> kPressureSensorItems;    // register 439
extern const std::array<std::string_view, 2> kSpeedSensorItems;       // register 442

// Returns the items of a list register's table (empty span for plNone).
std::span<const std::string_view> ParamListItems(TParamList list);

// Tooltips of the editors of registers 401, 402 and 416; empty for any other register.
std::string_view ParamTooltip(std::uint16_t reg);

// One of the texts above (a caption, title, item or tooltip of these tables) as a text to
// translate.
z48::TText ParamText(std::string_view tableText);
// A caption or group title as messages name it: the group titles are padded for their group
// boxes (" Temperatura  "), a message says "Temperatura".
z48::TText ParamTitleText(std::string_view title);

// Registers of the parameters that the dependency rules switch on and off.
inline constexpr std::uint16_t kRegStartPressure = 419; // hundredths
inline constexpr std::uint16_t kRegStartSpeed = 420;
inline constexpr std::uint16_t kRegChokeTime = 434;
inline constexpr std::uint16_t kRegTemperatureSensor = 435;
inline constexpr std::uint16_t kRegMaxTemperature = 436;
inline constexpr std::uint16_t kRegPreheatTemperature = 437;
inline constexpr std::uint16_t kRegPressureSensor = 439;
inline constexpr std::uint16_t kRegMinPressure = 440; // hundredths
inline constexpr std::uint16_t kRegSpeedSensor = 442;
inline constexpr std::uint16_t kRegGearTeeth = 443;
inline constexpr std::uint16_t kRegMaintenanceWarn = 446;
inline constexpr std::uint16_t kRegOutput1 = 432;
inline constexpr std::uint16_t kRegOutput2 = 433;

// List items that switch dependent parameters on.
inline constexpr int kItemPt100 = 3;          // "Sensor PT100"
inline constexpr int kItemPressure010 = 3;    // "Sensor 0-10 Bar"
inline constexpr int kItemMagneticPickup = 1; // "Pickup magnético"
inline constexpr int kItemChoke = 1;          // "Estrangulador"

} // namespace panel
