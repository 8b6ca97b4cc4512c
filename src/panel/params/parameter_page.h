// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter page's content without its widgets: one value per register of the parameter
// block, filled from a block read from the controller, edited through the same steps as the
// page's handlers, and turned back into a block for the write. The widget page mirrors this
// model and asks it which controls the dependency rules leave enabled.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "panel/params/parameter_block.h"
#include "panel/params/parameter_enables.h"
#include "panel/params/typed_number.h"

namespace panel {

class TParameterPage {
public:
  // A fresh page: integers and decimals 0, "Desativada" checked in every input group, lists
  // without a selection, check box clear, every control enabled (the rules have not run yet).
  TParameterPage();

  // Fills every control from `block` (index 0 = register 401) register by register; the four
  // input groups come right after the four delays. Integers are limited to their editor's
  // range, an input code above 7 leaves its group as it was, a list value with no item leaves
  // the list without a selection. Then applies all dependency rules (atualizar).
  void Fill(const TParamBlock &block);

  // Returns the block to write: editor values, hundredths rounded through single precision,
  // the checked code of each group, list indices (65535 for no selection; register 442 sends
  // index + 1, so 0 for no selection), check box 1 checked / 2 clear.
  TParamBlock Build() const;

  // Integer editors. Value() returns the editor's value; SetValue() bounds it to 0..Max as the
  // spin editor does. Both throw std::invalid_argument for a register of another encoding.
  int Value(std::uint16_t reg) const;
  void SetValue(std::uint16_t reg, int value);
  // Sets an integer editor from typed text, read as ReadTypedNumber() reads it; a refused text
  // (not a whole number, or outside 0..Max) leaves the value as it was. Returns what was read.
  TTypedNumber SetValueText(std::uint16_t reg, std::string_view text);

  // Decimal editors (419, 440): the shown value, bounded to 0..655.35 on set. Throw
  // std::invalid_argument for another register.
  double Decimal(std::uint16_t reg) const;
  void SetDecimal(std::uint16_t reg, double value);

  // Input groups, input 0..3 (auxiliary inputs 1..4). InputCode() returns the checked code.
  // ClickInputButton() is the handler of button ea<input+1><code>: it records the code and
  // applies all dependency rules. It does not look at whether the button is enabled: a
  // disabled button cannot be clicked, so the widget page never forwards such a click.
  // Both throw std::out_of_range for an input or code outside its range.
  int InputCode(int input) const;
  void ClickInputButton(int input, int code);

  // Lists (432, 433, 435, 439, 442): the selected item index, -1 for none. SelectListItem()
  // selects (an index with no item selects nothing) and runs the list's change handler: the
  // sensor lists apply all rules, the two output lists the choke rule alone. Throw
  // std::invalid_argument for a register that is not a list.
  int ListIndex(std::uint16_t reg) const;
  void SelectListItem(std::uint16_t reg, int index);

  // The check box "Avisar quando vencer" (446).
  bool MaintenanceWarning() const { return warn_; }
  void SetMaintenanceWarning(bool checked) { warn_ = checked; }

  // The five dependency rules, in order (atualizar).
  void atualizar();
  // Rule 5 alone, what an output list's change runs (par33Change).
  void ApplyChokeRule();

  // Returns the enabled state the rules have left.
  const TParameterEnables &Enables() const { return enables_; }

private:
  // Returns the index of `reg` after checking that its control is of the `expected` kind
  // (peListIndex stands for both list kinds); throws std::invalid_argument otherwise.
  static std::size_t CheckedIndex(std::uint16_t reg, TParamEncoding expected,
                                  std::string_view what);

  // Integer values, input codes (at the group's register) and list indices, by register.
  std::array<int, kParamCount> ints_{};
  double startPressure_ = 0.0; // register 419
  double minPressure_ = 0.0;   // register 440
  bool warn_ = false;
  TParameterEnables enables_;
};

} // namespace panel
