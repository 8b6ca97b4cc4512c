// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/language_setting.h"

#include "texts/language.h"

#include <QSettings>
#include <QStandardPaths>

namespace teklo {

namespace {
const QString Key = QStringLiteral("Idioma");
}

QStringList Catalogs() {
  return {QStringLiteral("teklo"), QStringLiteral("shared"), QStringLiteral("core")};
}

QString TLanguageSetting::DefaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/QOR/Teklo.conf");
}

QString TLanguageSetting::Stored() const {
  const QSettings file(path_, QSettings::IniFormat);
  // A missing file or key gives an empty string, which goes through the same check as an unknown
  // code.
  const QString code = file.value(Key).toString();
  return texts::IsLanguage(code) ? code : texts::DefaultLanguage();
}

bool TLanguageSetting::Store(const QString &code) const {
  QSettings file(path_, QSettings::IniFormat);
  // A file that cannot be read back would be replaced by one holding only this value.
  if (file.status() != QSettings::NoError)
    return false;
  file.setValue(Key, code);
  // setValue changes only the copy in memory. sync() writes it out now, so that the status below
  // covers the write; left to the destructor, a failure would come too late to return.
  file.sync();
  return file.status() == QSettings::NoError;
}

// `commandLine` is not checked here: ParseCommandLine leaves it either empty or a known code.
QString StartLanguage(const QString &commandLine, const TLanguageSetting &setting) {
  return commandLine.isEmpty() ? setting.Stored() : commandLine;
}

} // namespace teklo
