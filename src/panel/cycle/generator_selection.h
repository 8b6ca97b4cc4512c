// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of the five generators on the line is polled: the check marks of gg1..gg5 and the
// client's server address.

#include <array>

#include "panel/cycle/panel_host.h"
#include "panel/cycle/polling_cycle.h"
#include "panel/settings/generator_list.h"

namespace panel {

class TGeneratorSelection {
public:
  // All five buttons start unchecked: no generator is selected until SelectGenerator(1) at
  // activation. `list` must outlive the selection.
  TGeneratorSelection(TPanelHost &host, TPollingCycle &cycle, const TGeneratorList &list)
      : Host(host), Cycle(cycle), List(list) {}

  // Click on button n (1..5): an unchecked button first unchecks all five, then generator n
  // becomes the selected one. A click on the checked button does nothing. Raises
  // std::out_of_range for n outside 1..5, and what the cycle raises for the address.
  void ChooseGenerator(int n);
  // Makes generator n the selected one: nothing if its button is checked already; otherwise
  // checks it and points the cycle at row n's address as the list holds it now. The other
  // buttons are not touched. Raises as ChooseGenerator.
  void SelectGenerator(int n);

  // Returns whether button n (1..5) is checked; raises std::out_of_range outside 1..5.
  bool Checked(int n) const { return Buttons.at(Index(n)); }

private:
  static std::size_t Index(int n);
  void SetChecked(int n, bool checked);

  TPanelHost &Host;
  TPollingCycle &Cycle;
  const TGeneratorList &List;
  std::array<bool, kGeneratorCount> Buttons{};
};

} // namespace panel
