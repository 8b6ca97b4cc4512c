// SPDX-License-Identifier: GPL-3.0-or-later
// "Ferramentas" > "Idioma": the language of the program's texts, stored beside the other tools'
// settings and installed at start-up (--lang overrides it for one run).
#include <QDebug>
#include <QEvent>

#include "adapters/file_settings_store.h"
#include "apps/z48plus/line_window.h"
#include "apps/z48plus/main_window.h"
#include "apps/z48plus/tools_menu.h"
#include "desktop/language_menu.h"
#include "texts/language.h"

namespace z48plus {

namespace {

// Reads, stores and installs the language of the texts. Start-up goes through StartLanguage, which
// prefers a valid override to the stored code; the menu goes through ChooseLanguage, which stores
// first and then switches. Both hand the same catalogs to the switch. A LanguageChange event then
// brings changeEvent to RetranslateUi, which fills the texts again in the widgets that exist.
constexpr const char *kLanguageName = "Idioma";

} // namespace

const QStringList &TForm1::Catalogs() {
  static const QStringList catalogs{QStringLiteral("z48plus"), QStringLiteral("shared"),
                                    QStringLiteral("core"), QStringLiteral("reports")};
  return catalogs;
}

// An empty path means the default settings file. A code that is unknown, for example one typed by
// hand, counts as the default language, so callers get a code they can switch to.
QString TForm1::StoredLanguage(const QString &settingsFile) {
  const QString file =
      settingsFile.isEmpty() ? panel::TFileSettingsStore::DefaultFilePath() : settingsFile;
  const QString code = ReadToolIn(file, kLanguageName, texts::DefaultLanguage());
  return texts::IsLanguage(code) ? code : texts::DefaultLanguage();
}

QString TForm1::StartLanguage(const QString &settingsFile, const QString &override) {
  const QString code = texts::IsLanguage(override) ? override : StoredLanguage(settingsFile);
  // The override is used but not stored, so the next run reads the saved choice again.
  if (!texts::SwitchLanguage(code, Catalogs()))
    qWarning().noquote() << "z48plus: texts of language" << code
                         << "are missing; they are shown in Portuguese";
  return texts::CurrentLanguage();
}

void TForm1::ChooseLanguage(const QString &code) {
  if (!texts::IsLanguage(code))
    return;
  // Stored before the switch, so the choice stays on file even when its catalogs are missing here.
  StoreTool(kLanguageName, code);
  if (!texts::SwitchLanguage(code, Catalogs()))
    dialogs_.showError(tr("Faltam textos do idioma escolhido nesta instalação; eles aparecem em "
                          "português."));
  desktop::CheckLanguage(menus_.languages, texts::CurrentLanguage());
}

void TForm1::RetranslateUi() {
  RetranslateMenus();
  ShowMaintenanceLine();
  if (lineWindow_)
    lineWindow_->SetRecordingText(RecordingText());
}

void TForm1::changeEvent(QEvent *event) {
  // menus_.arquivo is null until CreateMenus has run, and RetranslateMenus dereferences the menus
  // without a check.
  if (event->type() == QEvent::LanguageChange && menus_.arquivo)
    RetranslateUi();
  QMainWindow::changeEvent(event);
}

} // namespace z48plus
