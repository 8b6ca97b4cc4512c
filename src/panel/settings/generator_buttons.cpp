// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/generator_buttons.h"

namespace panel {

// Turns the generator list into five button descriptions, each kept at its own row's index, while
// the left position moves on only for enabled rows.
std::array<TGeneratorButton, kGeneratorCount> LayoutGeneratorButtons(const TGeneratorList &list) {
  std::array<TGeneratorButton, kGeneratorCount> buttons{};
  int slot = kGeneratorButtonFirstLeft;
  for (int n = 1; n <= kGeneratorCount; ++n) {
    const TGeneratorRow &row = list.Row(n);
    if (!row.Enabled)
      continue;
    buttons[static_cast<std::size_t>(n - 1)] = {true, slot, row.Name};
    // With only rows 1 and 3 enabled, their buttons stand at 10 and 163.
    slot += kGeneratorButtonPitch;
  }
  return buttons;
}

} // namespace panel
