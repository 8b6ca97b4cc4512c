// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The finished translations of the core catalog (translations/core_<code>.ts), compiled in by
// scripts/ts-catalog at build time: z48d translates without Qt.

#include <span>
#include <string_view>

namespace fleet {

struct TCatalogEntry {
  std::string_view Context;
  std::string_view Source; // the Portuguese source text
  std::string_view Translation;
};

// The entries of `language` ("en", "es"), sorted by context and then source; none for
// Portuguese (the source language) and for a code without a catalog.
std::span<const TCatalogEntry> CatalogEntries(std::string_view language);

} // namespace fleet
