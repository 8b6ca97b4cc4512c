// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/found_units.h"

#include <algorithm>

namespace panel {

namespace {

// "7", "7 e 9", "3, 7 e 9".
z48::TText AddressList(const std::vector<std::uint8_t> &addresses) {
  std::string text;
  // Joins all addresses but the last: 3, 7 and 9 leave "3, 7" here and "9" for `last`. Writing i +
  // 1 < size() keeps an empty list out of the loop, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < addresses.size(); ++i)
    text += (i == 0 ? "" : ", ") + std::to_string(addresses[i]);
  const std::string last = addresses.empty() ? "" : std::to_string(addresses.back());
  if (addresses.size() < 2)
    return z48::TText::Verbatim(last);
  return Z48_TEXT("settings", "%1 e %2").Arg(text).Arg(last);
}

} // namespace

// Sorts the addresses in one pass. With rows 1 and 3 enabled on addresses 1 and 3, the input 3, 7,
// 9, 10, 11 puts 3 in AlreadyListed, 7, 9 and 10 on rows 2, 4 and 5, and 11 in NoRoom.
TAddPlan PlanAddingUnits(const TGeneratorList &list, const std::vector<std::uint8_t> &addresses) {
  TAddPlan plan;
  std::vector<int> freeRows;
  std::vector<int> listed;
  for (int n = 1; n <= kGeneratorCount; ++n) {
    if (list.Row(n).Enabled)
      listed.push_back(list.Row(n).Address);
    else if (TGeneratorList::CheckBoxEditable(n))
      freeRows.push_back(n); // row 1's check box is not the operator's to tick
  }
  std::size_t next = 0;
  for (std::uint8_t a : addresses) {
    // Such an address lands in none of the plan's lists, so the question does not mention it.
    // ApplyAddPlan() relies on this, as it ignores the result of SetAddress().
    if (a < 1 || a > 247)
      continue;
    // Tested before the room, so a unit already listed is reported as such even when the list is
    // full.
    if (std::find(listed.begin(), listed.end(), a) != listed.end()) {
      plan.AlreadyListed.push_back(a);
      continue;
    }
    if (next >= freeRows.size()) {
      plan.NoRoom.push_back(a);
      continue;
    }
    plan.Rows.emplace_back(freeRows[next++], a);
    // Counts as listed from now on: an address that comes twice takes one row, and its second
    // occurrence goes to AlreadyListed.
    listed.push_back(a);
  }
  return plan;
}

void ApplyAddPlan(TGeneratorList &list, const TAddPlan &plan) {
  // The plan holds row numbers only, so `list` must not have changed since it was planned; a row
  // enabled in between would be overwritten.
  for (const auto &[n, address] : plan.Rows) {
    TGeneratorRow &row = list.Row(n);
    row.Enabled = true;
    row.Name = DefaultGeneratorName(n);
    list.SetAddress(n, address);
  }
}

z48::TText AddPlanQuestion(const TAddPlan &plan) {
  z48::TText text;
  if (!plan.Rows.empty()) {
    text = Z48_TEXT("settings", "Adicionar à lista de geradores:\n");
    // The names are the ones the rows get, stored as they are.
    for (const auto &[n, address] : plan.Rows)
      text = z48::TText::Concat(text, Z48_TEXT("settings", "  %1, endereço %2\n")
                                          .Arg(DefaultGeneratorName(n))
                                          .Arg(std::to_string(address)));
  } else {
    text = Z48_TEXT("settings", "Nenhum gerador a adicionar.\n");
  }
  if (!plan.AlreadyListed.empty())
    text = z48::TText::Concat(
        text,
        Z48_TEXT("settings", "Já na lista: endereço %1.\n").Arg(AddressList(plan.AlreadyListed)));
  if (!plan.NoRoom.empty())
    text = z48::TText::Concat(
        text, Z48_TEXT("settings", "Sem lugar (a lista tem cinco geradores): endereço %1.\n")
                  .Arg(AddressList(plan.NoRoom)));
  return text;
}

} // namespace panel
