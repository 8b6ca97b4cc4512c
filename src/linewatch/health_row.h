// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of the line window's health table: a unit's health as the texts the table shows.

#include <cstdint>
#include <string>

#include "common/text.h"
#include "line/unit_health.h"

namespace linewatch {

struct THealthRow {
  std::string Name;
  std::string Address;
  line::TUnitStatus Status = line::TUnitStatus::usUnknown;
  z48::TText State;       // "respondendo", "falhando", "perdido", "sem dados", "fora de linha"
  std::string LastAnswer; // "HH:MM:SS", "—" before the first
  std::string Valid;
  std::string Failed; // no reply + invalid + exceptions
  z48::TText FailuresByKind;
  std::string Median; // "12 ms", "—" before the first answer
  std::string P95;
};

// "respondendo", "falhando", "perdido" or "sem dados".
z48::TText StatusText(line::TUnitStatus status);
// Shown for every unit while the panel is off-line (TLineWatch::Offline()).
inline constexpr const char *kOfflineStateText = Z48_NOOP("linewatch", "fora de linha");
// With `offline` the counts stay (they describe the period) but the state is "fora de linha"
// and Status usUnknown: what the unit did before the line closed is no state of it now.
THealthRow MakeHealthRow(const std::string &name, std::uint8_t address,
                         const line::TUnitHealth &health, bool offline = false);

} // namespace linewatch
