// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/generator_list.h"

#include <stdexcept>

namespace panel {

TGeneratorList::TGeneratorList()
    : rows_{{{true, "Gerador 01      ", 1},
             {false, "Gerador 02", 2},
             {false, "Gerador 03", 3},
             {false, "Gerador 04", 4},
             {false, "Gerador 05", 5}}} {}

TGeneratorRow &TGeneratorList::Row(int n) {
  if (n < 1 || n > kGeneratorCount)
    throw std::out_of_range("generator row outside 1..5");
  return rows_[static_cast<std::size_t>(n - 1)];
}

const TGeneratorRow &TGeneratorList::Row(int n) const {
  return const_cast<TGeneratorList *>(this)->Row(n);
}

bool TGeneratorList::FieldsEnabled(int n) const {
  return n == 1 || Row(n).Enabled;
}

bool TGeneratorList::SetAddress(int n, long long address) {
  TGeneratorRow &row = Row(n);
  if (address < kMinServerAddress || address > kMaxServerAddress)
    return false;
  row.Address = static_cast<int>(address);
  return true;
}

std::string DefaultGeneratorName(int n) {
  return "Gerador " + std::to_string(n);
}

} // namespace panel
