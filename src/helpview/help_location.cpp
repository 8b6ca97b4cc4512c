// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_location.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace helpview {

namespace {

const QString kSourceLanguage = QStringLiteral("pt_BR");

QString FolderOf(const QString &helpFile) {
  // Only the base name counts: a path or the old ".hlp" extension must not lead elsewhere.
  return QFileInfo(helpFile).completeBaseName().toLower();
}

QString PageOf(const QString &topic) {
  if (topic.isEmpty())
    return QStringLiteral("index.html");
  QString page = topic.toLower();
  // Topics are plain names; anything that could climb out of the folder becomes harmless.
  page.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
  return page + QStringLiteral(".html");
}

// A language code names a folder: only "xx" or "xx_YY" may, whatever a catalog says.
bool IsLanguageCode(const QString &code) {
  static const QRegularExpression plain(QStringLiteral("^[a-z]{2,3}(_[A-Z]{2})?$"));
  return plain.match(code).hasMatch();
}

} // namespace

QUrl HelpTopicUrl(const QString &helpFile, const QString &topic) {
  return QUrl(QStringLiteral("qrc:/help/%1/%2").arg(FolderOf(helpFile), PageOf(topic)));
}

bool HelpTopicExists(const QString &helpFile, const QString &topic) {
  return QFileInfo::exists(HelpFileOf(HelpTopicUrl(helpFile, topic), HelpLanguage()));
}

QString HelpLanguage() {
  //: The code of this catalog's language, which picks the folder of the help pages: "en" in
  //: the English catalog, "es" in the Spanish one. The operator never sees it.
  const QString code = QCoreApplication::translate("helpview", "pt_BR");
  return IsLanguageCode(code) ? code : kSourceLanguage;
}

QString HelpFileOf(const QUrl &url, const QString &language) {
  static const QRegularExpression help(QStringLiteral("^/help/([^/]+)/(.+)$"));
  const QRegularExpressionMatch match = help.match(url.path());
  if (url.scheme() != QStringLiteral("qrc") || !match.hasMatch())
    return {};
  const QString portuguese =
      QStringLiteral(":/help/%1/%2").arg(match.captured(1), match.captured(2));
  if (language == kSourceLanguage || !IsLanguageCode(language))
    return portuguese;
  const QString translated =
      QStringLiteral(":/help/%1/%2/%3").arg(match.captured(1), language, match.captured(2));
  return QFileInfo::exists(translated) ? translated : portuguese;
}

} // namespace helpview
