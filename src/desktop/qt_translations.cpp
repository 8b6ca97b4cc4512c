// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace desktop {

// Loads Qt's Portuguese catalogue from Qt's own translations folder and installs it; the
// application owns the translator, and one that fails to load is deleted at once.
bool InstallQtPortuguese(QCoreApplication &app) {
  auto *qt = new QTranslator(&app);
  if (!qt->load(QStringLiteral("qtbase_pt_BR"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  return QCoreApplication::installTranslator(qt);
}

} // namespace desktop
