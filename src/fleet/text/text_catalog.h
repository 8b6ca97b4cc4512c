// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts z48d publishes for people (Home Assistant's entity names, the events' texts) in
// the language of its configuration, looked up without Qt in the core catalog that the
// windows translate the same texts with. A text the catalog lacks stays Portuguese, as in Qt.
//
//   const fleet::TTextCatalog texts("es");
//   texts.Text(Z48_TEXT("fleet", "Manutenção em %1 h").Arg("20"))  // "Mantenimiento en 20 h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"
#include "fleet/text/catalog_entries.h"

namespace fleet {

// The one set of language codes of every program and file; Portuguese (Brazil) first, the
// default and the source language.
inline constexpr std::array<std::string_view, 3> kLanguages = {"pt_BR", "en", "es"};
inline constexpr std::string_view kDefaultLanguage = "pt_BR";
bool IsLanguage(std::string_view code);

class TTextCatalog {
public:
  // Portuguese: every text as written in the code.
  TTextCatalog() = default;
  // Raises std::invalid_argument for a code IsLanguage refuses.
  explicit TTextCatalog(std::string_view language);

  const std::string &Language() const { return Code; }
  // The translation of `source` in `context`; the source itself when there is none.
  std::string_view Lookup(std::string_view context, std::string_view source) const;
  // `text` in this language with its values filled in; a value that is a text of its own is
  // translated too.
  std::string Text(const z48::TText &text) const;

private:
  std::string Code{kDefaultLanguage};
  std::span<const TCatalogEntry> Entries;
};

// A text shown as it is in every language (a controller's own LCD text, a value).
z48::TText Verbatim(std::string text);

} // namespace fleet
