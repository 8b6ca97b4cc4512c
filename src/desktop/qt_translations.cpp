// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

#include "desktop/language.h"

namespace desktop {

// Switches to the default language through SwitchLanguage; the result tells only whether Qt's
// Portuguese file exists on disk, not whether it was loaded.
bool InstallQtPortuguese(QCoreApplication &) {
  SwitchLanguage(DefaultLanguage(), {});
  return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_pt_BR.qm"));
}

} // namespace desktop
