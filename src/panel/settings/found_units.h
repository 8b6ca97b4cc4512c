// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Units a bus scan found, added to the generator list: each to the next free row (a disabled
// one), named "Gerador N" after its row, within the list's five rows; an address already on an
// enabled row is not added twice.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"

#include "panel/settings/generator_list.h"

namespace panel {

struct TAddPlan {
  std::vector<std::pair<int, std::uint8_t>> Rows; // row number, address
  std::vector<std::uint8_t> AlreadyListed;
  std::vector<std::uint8_t> NoRoom;
};

// What adding `addresses` (1..247, in order) to `list` would do; changes nothing.
TAddPlan PlanAddingUnits(const TGeneratorList &list, const std::vector<std::uint8_t> &addresses);
// Enables the plan's rows with their names and addresses.
void ApplyAddPlan(TGeneratorList &list, const TAddPlan &plan);
// The question put to the operator before anything changes, for the window to translate.
z48::TText AddPlanQuestion(const TAddPlan &plan);

} // namespace panel
