// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_page.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "panel/params/hundredths.h"

namespace panel {

namespace {

// Holds the page's values in one integer array indexed like the register block, with the two
// decimals and the check box kept apart. Fill decodes a block into these values and Build encodes
// them again, both by the row's encoding. Single edits go through setters that check the
// register's kind and bound or reject the input. Changes to input codes and lists then rerun
// dependency rules, which derive the enabled flags from the current values and do not alter the
// values themselves.
bool IsList(TParamEncoding e) {
  return e == peListIndex || e == peListPlusOne;
}

int ListSize(const TParamRegister &r) {
  return static_cast<int>(ParamListItems(r.List).size());
}

// Input 2 maps to register 428 and so to index 27. The range check precedes the cast, which would
// turn a negative input into a huge index.
std::size_t GroupIndex(int input) {
  if (input < 0 || input >= kInputCount)
    throw std::out_of_range("auxiliary input outside 0..3");
  return ParamIndex(kInputFunctionRegisters[static_cast<std::size_t>(input)]);
}

// `D` is double or const double, so the getter and the setters share one lookup.
template <typename D> D &DecimalSlot(std::uint16_t reg, D &start, D &minimum) {
  if (reg == kRegStartPressure)
    return start;
  if (reg == kRegMinPressure)
    return minimum;
  // Fill and Build get here just for peHundredths rows, which are 419 and 440; a new row of that
  // encoding would need its own slot above.
  throw std::invalid_argument("register " + std::to_string(reg) + " has no decimal editor");
}

} // namespace

TParameterPage::TParameterPage() {
  // The array starts at 0, but 0 is a real item in a list, so "nothing selected" needs -1.
  for (const auto &r : kParamRegisters)
    if (IsList(r.Encoding))
      ints_[ParamIndex(r.Register)] = -1;
}

// A register outside the block throws std::out_of_range from ParamRegister, before the encoding is
// looked at; one inside it but of another kind throws std::invalid_argument, with `what` ending
// the message.
std::size_t TParameterPage::CheckedIndex(std::uint16_t reg, TParamEncoding expected,
                                         std::string_view what) {
  const TParamRegister &r = ParamRegister(reg);
  const bool ok = expected == peListIndex ? IsList(r.Encoding) : r.Encoding == expected;
  if (!ok)
    throw std::invalid_argument("register " + std::to_string(reg) + " has no " + std::string(what));
  return ParamIndex(reg);
}

int TParameterPage::Value(std::uint16_t reg) const {
  return ints_[CheckedIndex(reg, peInteger, "integer editor")];
}

void TParameterPage::SetValue(std::uint16_t reg, int value) {
  // For register 445, with a Max of 220, 300 is stored as 220 and -5 as 0.
  ints_[CheckedIndex(reg, peInteger, "integer editor")] =
      std::clamp(value, 0, ParamRegister(reg).Max);
}

TTypedNumber TParameterPage::SetValueText(std::uint16_t reg, std::string_view text) {
  // The index is not needed; the call makes a wrong register throw before any text is read.
  CheckedIndex(reg, peInteger, "SetValueText");
  const TTypedNumber read = ReadTypedNumber(reg, text);
  if (read.Accepted())
    SetValue(reg, static_cast<int>(read.Value));
  return read;
}

double TParameterPage::Decimal(std::uint16_t reg) const {
  return DecimalSlot(reg, startPressure_, minPressure_);
}

void TParameterPage::SetDecimal(std::uint16_t reg, double value) {
  double &slot = DecimalSlot(reg, startPressure_, minPressure_);
  // Written as a negated >= so that NaN, for which every comparison is false, also becomes 0. A
  // test with < would let it through, and std::min below would keep it.
  if (!(value >= kHundredthsEditorMin))
    value = kHundredthsEditorMin;
  slot = std::min(value, kHundredthsEditorMax);
}

int TParameterPage::InputCode(int input) const {
  return ints_[GroupIndex(input)];
}

void TParameterPage::ClickInputButton(int input, int code) {
  if (code < 0 || code >= kInputCodeCount)
    throw std::out_of_range("input function code outside 0..7");
  ints_[GroupIndex(input)] = code;
  atualizar();
}

int TParameterPage::ListIndex(std::uint16_t reg) const {
  return ints_[CheckedIndex(reg, peListIndex, "list")];
}

void TParameterPage::SelectListItem(std::uint16_t reg, int index) {
  int &slot = ints_[CheckedIndex(reg, peListIndex, "list")];
  // Both list kinds store the item index here; the offset of register 442 is applied in Fill and
  // Build.
  slot = (index >= 0 && index < ListSize(ParamRegister(reg))) ? index : -1;
  // Rules 1 to 4 do not read the output lists, so the choke rule is all that can change.
  if (reg == kRegOutput1 || reg == kRegOutput2)
    ApplyChokeRule();
  else
    atualizar();
}

// Decodes each register into its own slot, then runs the rules once, so they see the complete new
// block and not a mix of old and new values.
void TParameterPage::Fill(const TParamBlock &block) {
  auto fillOne = [&](const TParamRegister &r) {
    const std::uint16_t v = block[ParamIndex(r.Register)];
    int &slot = ints_[ParamIndex(r.Register)];
    switch (r.Encoding) {
    case peInteger:
      // A value above the limit is replaced, not just shown differently: 300 read from register
      // 445 becomes 220, and Build then writes 220.
      slot = std::min<int>(v, r.Max);
      break;
    case peHundredths:
      DecimalSlot(r.Register, startPressure_, minPressure_) = HundredthsFromRegister(v);
      break;
    case peInputFunction:
      // Checking a button that was not checked would run its click handler; the code recorded
      // follows either way, and the rules run once at the end.
      if (v < kInputCodeCount)
        slot = v;
      break;
    case peListIndex:
      slot = v < ListSize(r) ? static_cast<int>(v) : -1;
      break;
    case peListPlusOne:
      // Register values 1 and 2 become indices 0 and 1; 0 or 3 selects nothing.
      slot = (v >= 1 && v <= ListSize(r)) ? static_cast<int>(v) - 1 : -1;
      break;
    case peCheckBox:
      // Any value other than 1 counts as clear, so a 0 read here is written back as 2.
      warn_ = v == 1;
      break;
    }
  };
  for (const auto &r : kParamRegisters)
    if (r.Encoding != peInputFunction)
      fillOne(r);
  for (std::uint16_t reg : kInputFunctionRegisters)
    fillOne(ParamRegister(reg));
  atualizar();
}

// Does not consult the enabled flags, so parameters the rules have disabled are written with their
// kept values.
TParamBlock TParameterPage::Build() const {
  TParamBlock block{};
  for (const auto &r : kParamRegisters) {
    const int v = ints_[ParamIndex(r.Register)];
    std::uint16_t out = 0;
    switch (r.Encoding) {
    case peInteger:
    case peInputFunction:
      out = static_cast<std::uint16_t>(v);
      break;
    case peHundredths:
      out = HundredthsToRegister(Decimal(r.Register));
      break;
    case peListIndex:
      out = static_cast<std::uint16_t>(v); // -1 (no selection) goes out as 65535
      break;
    case peListPlusOne:
      // No selection (-1) goes out as 0.
      out = static_cast<std::uint16_t>(v + 1);
      break;
    case peCheckBox:
      out = warn_ ? 1 : 2;
      break;
    }
    block[ParamIndex(r.Register)] = out;
  }
  return block;
}

void TParameterPage::atualizar() {
  enables_.PressureLimits = ListIndex(kRegPressureSensor) == kItemPressure010;
  enables_.TemperatureLimits = ListIndex(kRegTemperatureSensor) == kItemPt100;
  enables_.SpeedPickup = ListIndex(kRegSpeedSensor) == kItemMagneticPickup;

  // Buttons are released first, because a code given up by its input must become available to the
  // others again.
  for (auto &group : enables_.InputButtons)
    group.fill(true);
  for (int input = 0; input < kInputCount; ++input) {
    const int code = InputCode(input);
    if (code == 0)
      continue; // "Desativada" may be given to every input
    // If input 0 has code 3, button 3 is disabled in inputs 1 to 3 but stays enabled in input 0.
    // When a filled block gives two inputs the same code, each disables the other's checked
    // button, and both codes stay.
    for (int other = 0; other < kInputCount; ++other)
      if (other != input)
        enables_.InputButtons[static_cast<std::size_t>(other)][static_cast<std::size_t>(code)] =
            false;
  }
  ApplyChokeRule();
}

void TParameterPage::ApplyChokeRule() {
  enables_.ChokeTime = ListIndex(kRegOutput1) == kItemChoke || ListIndex(kRegOutput2) == kItemChoke;
}

} // namespace panel
