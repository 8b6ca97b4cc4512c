// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/generator_selection.h"

#include <stdexcept>

namespace panel {

// Keeps one check mark per generator, repeats each change to the host's buttons, and gives the
// client the address from the list when a generator becomes selected. Index maps numbers 1..5 to
// slots 0..4 and throws for others before a mark changes.
std::size_t TGeneratorSelection::Index(int n) {
  if (n < 1 || n > kGeneratorCount)
    throw std::out_of_range("generator number out of range");
  return static_cast<std::size_t>(n - 1);
}

void TGeneratorSelection::SetChecked(int n, bool checked) {
  Buttons.at(Index(n)) = checked;
  Host.SetGeneratorButtonChecked(n, checked);
}

void TGeneratorSelection::ChooseGenerator(int n) {
  if (!Checked(n)) {
    for (int i = 1; i <= kGeneratorCount; ++i)
      SetChecked(i, false);
  }
  SelectGenerator(n);
}

void TGeneratorSelection::SelectGenerator(int n) {
  if (Checked(n))
    return;
  SetChecked(n, true);
  // The list only holds 1..247; the cycle refuses anything else with the link's error.
  Cycle.SetSelectedAddress(List.Row(n).Address);
}

} // namespace panel
