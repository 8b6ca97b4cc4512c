// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace texts {
namespace {

// Keeps the catalogs of the language in use installed in the Qt application. SwitchLanguage takes
// out the previous translators, then loads and installs the new ones, and the single TInstalled
// holds them with their code until the next switch. installTranslator takes no ownership, so a
// translator lives only as long as its entry here.
struct TInstalled {
  QString code = QStringLiteral("pt_BR");
  std::vector<std::unique_ptr<QTranslator>> translators;
};

TInstalled &Installed() {
  static TInstalled installed;
  return installed;
}

} // namespace

const std::vector<TLanguage> &Languages() {
  static const std::vector<TLanguage> languages{
      {QStringLiteral("pt_BR"), QStringLiteral("Português (Brasil)")},
      {QStringLiteral("en"), QStringLiteral("English")},
      {QStringLiteral("es"), QStringLiteral("Español")},
  };
  return languages;
}

QString DefaultLanguage() { return QStringLiteral("pt_BR"); }

bool IsLanguage(const QString &code) {
  for (const TLanguage &l : Languages())
    if (l.code == code)
      return true;
  return false;
}

bool SwitchLanguage(const QString &code, const QStringList &catalogs) {
  const QString chosen = IsLanguage(code) ? code : DefaultLanguage();
  TInstalled &installed = Installed();
  for (auto &t : installed.translators)
    QCoreApplication::removeTranslator(t.get());
  installed.translators.clear();
  installed.code = chosen;

  // Covers our own catalogs only: a missing qtbase file does not make the result false.
  bool complete = true;
  auto install = [&](const QString &file, const QString &folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder))
      return false;
    QCoreApplication::installTranslator(translator.get());
    installed.translators.push_back(std::move(translator));
    return true;
  };
  // Qt's own first: ours are installed after and so are asked first.
  install(QStringLiteral("qtbase_") + chosen, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (chosen != DefaultLanguage()) {
    // install stands left of && so that each catalog is still tried after one has failed; the
    // other way round, the first failure would skip the rest.
    for (const QString &catalog : catalogs)
      complete = install(catalog + QLatin1Char('_') + chosen, QStringLiteral(":/i18n")) && complete;
  }
  return complete;
}

QString CurrentLanguage() { return Installed().code; }

} // namespace texts
