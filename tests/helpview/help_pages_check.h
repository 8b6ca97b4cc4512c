// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks of a program's help pages in each language, shared by the programs' tests: each one
// returns the faults it found ("page -> link: ..."), empty when all is well, so a test names
// every broken page at once.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include "helpview/help_location.h"

namespace helpTest {

// The languages whose help the programs ship; "pt_BR" is the Portuguese folder itself.
inline const QStringList kLanguages{QStringLiteral("pt_BR"), QStringLiteral("en"),
                                    QStringLiteral("es")};

// The resource folder of a program's pages in `language` (":/help/teklo/en/").
inline QString LanguageFolder(const QString &program, const QString &language) {
  const QString root = QStringLiteral(":/help/%1/").arg(program);
  return language == QStringLiteral("pt_BR") ? root : root + language + QLatin1Char('/');
}

inline QString FileText(const QString &file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(f.readAll());
}

inline QStringList Captures(const QString &html, const QString &pattern) {
  QStringList found;
  const QRegularExpression re(pattern);
  for (auto it = re.globalMatch(html); it.hasNext();)
    found << it.next().captured(1);
  return found;
}

inline QStringList Links(const QString &html) {
  return Captures(html, QStringLiteral("href=\"([^\"]*)\""));
}
inline QStringList Pictures(const QString &html) {
  return Captures(html, QStringLiteral("<img src=\"([^\"]*)\""));
}
// Places a link can lead to: id="x" on any element, or the older <a name="x">.
inline QStringList Anchors(const QString &html) {
  return Captures(html, QStringLiteral("(?:id|name)=\"([^\"]+)\""));
}

// The Portuguese pages: every language ships the same ones.
inline QStringList Pages(const QString &program) {
  return QDir(LanguageFolder(program, QStringLiteral("pt_BR")))
      .entryList({QStringLiteral("*.html")}, QDir::Files);
}

// Every Portuguese page exists in `language` and no page exists there alone; each page is
// well formed, has the same anchors as the Portuguese one (a program or another page may lead
// to any of them) and the same links.
inline QStringList StructureFaults(const QString &program, const QString &language) {
  QStringList faults;
  const QString folder = LanguageFolder(program, language);
  const QStringList pages = Pages(program);
  if (pages.isEmpty())
    faults << QStringLiteral("no pages in ") + folder;
  for (const QString &page : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files))
    if (!pages.contains(page))
      faults << folder + page + QStringLiteral(": no Portuguese page of this name");
  for (const QString &page : pages) {
    const QString where = folder + page;
    const QString html = FileText(where);
    if (html.isEmpty()) {
      faults << where + QStringLiteral(": missing");
      continue;
    }
    if (html.contains(QChar::ReplacementCharacter))
      faults << where + QStringLiteral(": not UTF-8");
    if (!html.contains(QStringLiteral("<meta charset=\"utf-8\">")))
      faults << where + QStringLiteral(": no charset");
    // The viewer's window title comes from the page title.
    if (!QRegularExpression(QStringLiteral("<title>[^<]+</title>")).match(html).hasMatch())
      faults << where + QStringLiteral(": no title");
    if (!html.trimmed().endsWith(QStringLiteral("</html>")))
      faults << where + QStringLiteral(": cut short");
    const QString portuguese = FileText(LanguageFolder(program, QStringLiteral("pt_BR")) + page);
    if (Anchors(html) != Anchors(portuguese))
      faults << where + QStringLiteral(": anchors differ from the Portuguese page");
    if (Links(html) != Links(portuguese))
      faults << where + QStringLiteral(": links differ from the Portuguese page");
  }
  return faults;
}

// Every link and picture of the pages in `language` leads somewhere, as the viewer reads them:
// a page or picture missing in the language is the Portuguese one.
inline QStringList LinkFaults(const QString &program, const QString &language, int *pictures) {
  QStringList faults;
  const QString base = QStringLiteral("qrc:/help/%1/").arg(program);
  auto file = [&](const QString &relative) {
    return helpview::HelpFileOf(QUrl(base).resolved(QUrl(relative)), language);
  };
  for (const QString &page : Pages(program)) {
    const QString html = FileText(file(page));
    for (const QString &link : Links(html)) {
      const QString context = language + QLatin1Char('/') + page + QStringLiteral(" -> ") + link;
      // Help pages stay inside the help: no web links that would need a browser.
      if (link.contains(QLatin1Char(':'))) {
        faults << context + QStringLiteral(": leaves the help");
        continue;
      }
      const qsizetype hash = link.indexOf(QLatin1Char('#'));
      const QString target = hash < 0 ? link : link.left(hash);
      const QString targetText = FileText(file(target.isEmpty() ? page : target));
      if (targetText.isEmpty())
        faults << context + QStringLiteral(": no such page");
      else if (hash >= 0 && !Anchors(targetText).contains(link.mid(hash + 1)))
        faults << context + QStringLiteral(": no such anchor");
    }
    for (const QString &picture : Pictures(html)) {
      if (pictures)
        ++*pictures;
      if (QImage(file(picture)).isNull())
        faults << language + QLatin1Char('/') + page + QStringLiteral(" -> ") + picture +
                      QStringLiteral(": no picture");
    }
  }
  return faults;
}

} // namespace helpTest
