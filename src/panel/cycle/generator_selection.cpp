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
  // The list only holds 1..247; the client refuses anything else with its own error.
  const int address = List.Row(n).Address;
  // Tested before the cast, which would silently turn 256 into 0.
  if (address < 0 || address > 255)
    throw std::out_of_range("generator address out of range");
  Client.SetServerAddress(static_cast<std::uint8_t>(address));
}

} // namespace panel
