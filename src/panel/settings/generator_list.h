// SPDX-License-Identifier: GPL-3.0-or-later
// The generator list: five rows of enabled flag, name and Modbus address. It is the content of
// the generator list dialog for the whole run (the dialog edits it in place), is loaded and
// stored by the settings logic, and the generator selection reads row n's address.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modbus/modbus_types.h"

namespace panel {

inline constexpr int kGeneratorCount = 5;
inline constexpr int kGeneratorNameMaxTyped = 20; // the dialog's limit on typing, not on loading
inline constexpr int kMinServerAddress = modbus::MinServerAddress;
inline constexpr int kMaxServerAddress = modbus::MaxServerAddress;

struct TGeneratorRow {
  bool Enabled = false;
  std::string Name;
  int Address = 1;
  bool operator==(const TGeneratorRow &) const = default;
};

// An enabled generator as the line, the recording and the history know it.
struct TEnabledUnit {
  int Row = 1;      // 1..5
  std::string Name; // without the blanks around it
  std::uint8_t Address = 1;
  bool operator==(const TEnabledUnit &) const = default;
};

class TGeneratorList {
public:
  // Rows as the dialog is created: row 1 enabled, named "Gerador 01      " (six trailing
  // blanks), rows 2..5 disabled and named "Gerador 02".."Gerador 05", addresses 1..5.
  TGeneratorList();

  // Row n, 1..5; throws std::out_of_range otherwise.
  TGeneratorRow &Row(int n);
  const TGeneratorRow &Row(int n) const;

  // Returns whether row n's name and address fields can be edited: rows 2..5 follow their
  // check box; row 1's check box has no enabling step, so its fields always stay enabled.
  bool FieldsEnabled(int n) const;

  // Returns whether the operator may tick or clear row n's check box (not row 1's).
  static bool CheckBoxEditable(int n) { return n != 1; }

  // Sets row n's address when it is a Modbus server address (1..247) and returns true;
  // otherwise leaves the row's address as it is and returns false.
  bool SetAddress(int n, long long address);

  // The enabled rows with a Modbus server address (1..247), in row order; a row on an address
  // an earlier one has is left out, as two rows on one address are one unit on the line.
  std::vector<TEnabledUnit> EnabledUnits() const;

  bool operator==(const TGeneratorList &) const = default;

private:
  std::array<TGeneratorRow, kGeneratorCount> rows_;
};

// Default name of row n when the store holds none: "Gerador 1".."Gerador 5".
std::string DefaultGeneratorName(int n);

} // namespace panel
