// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_location.h"

#include <QFileInfo>

namespace helpview {

namespace {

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

} // namespace

QUrl HelpTopicUrl(const QString &helpFile, const QString &topic) {
  return QUrl(QStringLiteral("qrc:/help/%1/%2").arg(FolderOf(helpFile), PageOf(topic)));
}

bool HelpTopicExists(const QString &helpFile, const QString &topic) {
  return QFileInfo::exists(QStringLiteral(":/help/%1/%2").arg(FolderOf(helpFile), PageOf(topic)));
}

} // namespace helpview
