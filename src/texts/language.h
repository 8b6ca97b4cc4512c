// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The languages the programs speak and the switch between them. Portuguese (Brazil) is the
// source language: chosen, no catalog of ours is installed and every text is exactly as
// written in the code. English and Spanish come from the catalogs built from translations/*.ts
// (embedded under :/i18n/<catalog>_<code>.qm); Qt's own dialogs follow with qtbase_<code>.qm
// (Debian package qt6-translations-l10n). Numbers and times keep following the regional
// settings: the locale is not touched.

#include <QString>
#include <QStringList>

#include <vector>

namespace texts {

struct TLanguage {
  QString code; // "pt_BR", "en", "es": the one set of codes of every program and file
  QString name; // as the language calls itself: "Português (Brasil)", "English", "Español"
};

const std::vector<TLanguage> &Languages();
// "pt_BR".
QString DefaultLanguage();
bool IsLanguage(const QString &code);

// Installs `code` for the program's `catalogs` (e.g. {"z48plus", "shared", "core"}) and Qt's
// own texts, replacing the language installed before; Qt then sends every widget a
// LanguageChange event. An unknown code installs Portuguese. Returns false when a catalog of
// an English or Spanish choice is missing (its texts then stay Portuguese).
bool SwitchLanguage(const QString &code, const QStringList &catalogs);

// The language SwitchLanguage installed last ("pt_BR" before any).
QString CurrentLanguage();

} // namespace texts
