// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/text/text_catalog.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace fleet {

bool IsLanguage(std::string_view code) {
  return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

TTextCatalog::TTextCatalog(std::string_view language) : Code(language) {
  // Code is already set by the initializer list, so the message can quote the refused code.
  if (!IsLanguage(language))
    throw std::invalid_argument("unknown language \"" + Code + "\"");
  Entries = CatalogEntries(language);
}

// The binary search depends on the entries being sorted by context, then source. Without a
// translation the result is a view of the caller's own source, which must outlive it.
std::string_view TTextCatalog::Lookup(std::string_view context, std::string_view source) const {
  const auto key = [](const TCatalogEntry &e) { return std::tie(e.Context, e.Source); };
  const auto wanted = std::tie(context, source);
  const auto it =
      std::lower_bound(Entries.begin(), Entries.end(), wanted,
                       [&](const TCatalogEntry &e, const auto &w) { return key(e) < w; });
  // lower_bound stops at the first entry not below the wanted key, which may be a different text,
  // so equality is checked too.
  if (it != Entries.end() && key(*it) == wanted)
    return it->Translation;
  return source;
}

std::string TTextCatalog::Text(const z48::TText &text) const {
  if (text.Empty())
    return {};
  std::vector<std::string> values;
  values.reserve(text.Args().size());
  for (std::size_t i = 0; i < text.Args().size(); ++i) {
    // A nested text goes through this same method, so its own values are translated and filled
    // before it is placed in the outer one.
    const z48::TText *nested = text.NestedArg(i);
    values.push_back(nested ? Text(*nested) : text.Args()[i]);
  }
  // One pass, as the Portuguese is filled: a value holding "%1" stays as it is.
  return z48::TText::Fill(std::string(Lookup(text.Context(), text.Source())), values);
}

z48::TText Verbatim(std::string text) {
  // No catalog has this context: every language shows the value itself.
  return z48::TText("", "%1").Arg(std::move(text));
}

} // namespace fleet
