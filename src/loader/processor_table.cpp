// SPDX-License-Identifier: GPL-3.0-or-later
#include "loader/processor_table.h"

#include <array>
#include <string_view>

namespace loader {

namespace {

// Maps an announced code to a processor name by a linear search over a constant table.
struct TProcessorEntry {
  std::string_view code;
  std::string_view name;
};

// Several codes share a name, as C and D do, so a name does not lead back to one code. A new row
// needs the array size raised, or the table does not compile.
constexpr std::array<TProcessorEntry, 13> Processors{{
    {"", "M128   "},
    {"B", "M128   "},
    {"C", "M8     "},
    {"D", "M8     "},
    {"E", "M32    "},
    {"F", "M64    "},
    {"G", "M88    "},
    {"H", "M128   "},
    {"I", "CAN128 "},
    {"J", "M161   "},
    {"K", "M162   "},
    {"L", "M2560  "},
    {"M", "M2561  "},
}};

} // namespace

std::string ProcessorNameForCode(const std::string &code) {
  for (const auto &entry : Processors)
    if (entry.code == code)
      return std::string(entry.name);
  return {};
}

} // namespace loader
