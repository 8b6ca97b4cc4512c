// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/generator_list.h"

#include <stdexcept>

namespace panel {

// Holds the five generator rows and derives from them the units to talk to. Row() is the checked
// way to a row and the other methods go through it; it also lets callers change fields directly,
// so EnabledUnits() checks addresses again instead of relying on SetAddress().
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
  // Shares the range check of the other overload, which itself modifies nothing.
  return const_cast<TGeneratorList *>(this)->Row(n);
}

bool TGeneratorList::FieldsEnabled(int n) const {
  return n == 1 || Row(n).Enabled;
}

bool TGeneratorList::SetAddress(int n, long long address) {
  TGeneratorRow &row = Row(n);
  // Compared while still a long long: narrowed first, 4294967297 could turn into a valid 1.
  if (address < kMinServerAddress || address > kMaxServerAddress)
    return false;
  row.Address = static_cast<int>(address);
  return true;
}

std::vector<TEnabledUnit> TGeneratorList::EnabledUnits() const {
  std::vector<TEnabledUnit> units;
  for (int n = 1; n <= kGeneratorCount; ++n) {
    const TGeneratorRow &row = Row(n);
    // The range check also keeps the cast below exact; 260 would otherwise become address 4.
    if (!row.Enabled || row.Address < kMinServerAddress || row.Address > kMaxServerAddress)
      continue;
    const auto address = static_cast<std::uint8_t>(row.Address);
    bool known = false;
    for (const TEnabledUnit &unit : units)
      known = known || unit.Address == address;
    // The first enabled row on an address supplies the unit's row number and name.
    if (known)
      continue;
    const std::string blanks = " \t\r\n\f\v";
    const std::size_t first = row.Name.find_first_not_of(blanks);
    const std::string name =
        first == std::string::npos
            ? std::string()
            : row.Name.substr(first, row.Name.find_last_not_of(blanks) - first + 1);
    units.push_back({n, name, address});
  }
  return units;
}

std::string DefaultGeneratorName(int n) {
  return "Gerador " + std::to_string(n);
}

} // namespace panel
