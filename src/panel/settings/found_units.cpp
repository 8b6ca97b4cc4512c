// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/found_units.h"

#include <algorithm>

namespace panel {

namespace {

std::string AddressList(const std::vector<std::uint8_t> &addresses) {
  std::string text;
  for (std::size_t i = 0; i < addresses.size(); ++i)
    text += (i == 0 ? "" : i + 1 == addresses.size() ? " e " : ", ") + std::to_string(addresses[i]);
  return text;
}

} // namespace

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
    if (a < 1 || a > 247)
      continue;
    if (std::find(listed.begin(), listed.end(), a) != listed.end()) {
      plan.AlreadyListed.push_back(a);
      continue;
    }
    if (next >= freeRows.size()) {
      plan.NoRoom.push_back(a);
      continue;
    }
    plan.Rows.emplace_back(freeRows[next++], a);
    listed.push_back(a);
  }
  return plan;
}

void ApplyAddPlan(TGeneratorList &list, const TAddPlan &plan) {
  for (const auto &[n, address] : plan.Rows) {
    TGeneratorRow &row = list.Row(n);
    row.Enabled = true;
    row.Name = DefaultGeneratorName(n);
    list.SetAddress(n, address);
  }
}

std::string AddPlanQuestion(const TAddPlan &plan) {
  std::string text;
  if (!plan.Rows.empty()) {
    text = "Adicionar à lista de geradores:\n";
    for (const auto &[n, address] : plan.Rows)
      text += "  " + DefaultGeneratorName(n) + ", endereço " + std::to_string(address) + "\n";
  } else {
    text = "Nenhum gerador a adicionar.\n";
  }
  if (!plan.AlreadyListed.empty())
    text += "Já na lista: endereço " + AddressList(plan.AlreadyListed) + ".\n";
  if (!plan.NoRoom.empty())
    text += "Sem lugar (a lista tem cinco geradores): endereço " + AddressList(plan.NoRoom) + ".\n";
  return text;
}

} // namespace panel
