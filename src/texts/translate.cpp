// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/translate.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace texts {

QString Translate(const z48::TText &text) {
  if (text.Empty())
    return {};
  const QString pattern = QCoreApplication::translate(text.Context(), text.Source());
  std::vector<std::string> values;
  values.reserve(text.Args().size());
  for (std::size_t i = 0; i < text.Args().size(); ++i) {
    const z48::TText *nested = text.NestedArg(i);
    values.push_back(nested ? Translate(*nested).toStdString() : text.Args()[i]);
  }
  // Filled in one pass like the Portuguese, so a value holding "%1" stays as it is.
  return QString::fromStdString(z48::TText::Fill(pattern.toStdString(), values));
}

} // namespace texts
