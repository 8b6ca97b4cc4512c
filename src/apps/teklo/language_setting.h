// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace teklo {

// The catalogs Teklo's texts come from: its own, the shared Qt layers' and the Qt-free cores'.
QStringList Catalogs();

// The operator's choice of language, kept in Teklo's own settings file (an INI file,
// "Idioma=<code>"). Portuguese unless another language was chosen: a missing file, a missing
// value or an unknown code all read as "pt_BR", whatever the desktop's locale says.
class TLanguageSetting {
public:
  // QOR/Teklo.conf in the XDG configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
  static QString DefaultFilePath();

  explicit TLanguageSetting(QString filePath) : path_(std::move(filePath)) {}

  const QString &FilePath() const { return path_; }
  QString Stored() const;
  // Writes `code` (one of texts::Languages()); false when the file could not be written, and
  // then the file keeps what it had.
  bool Store(const QString &code) const;

private:
  QString path_;
};

// The language of this run: `commandLine` (--lang, already checked) when given, else the stored
// choice.
QString StartLanguage(const QString &commandLine, const TLanguageSetting &setting);

} // namespace teklo
