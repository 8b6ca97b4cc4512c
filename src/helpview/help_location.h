// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace helpview {

// Where a program's help lives. A help file name such as "Teklo.hlp" names a folder of HTML
// pages shipped as Qt resources under ":/help/<name without extension, lower case>/"; a topic
// is the page "<topic, lower case>.html" in it, and "index.html" is the contents page.
//
// Those are the Portuguese pages. A translation of a page has the same name in a folder of its
// language beside them (":/help/teklo/en/teklo.html"); pictures are found the same way, so a
// translated page shares the Portuguese pictures until it ships its own.
//
// Returns the resource URL of that page (qrc:/help/teklo/teklo.html for "Teklo.hlp", "Teklo"),
// whether or not such a page exists. An empty topic gives the contents page. The URL names the
// page, not its language: the viewer reads it in the help language of the moment.
QUrl HelpTopicUrl(const QString &helpFile, const QString &topic);

// Returns whether the page for that help file and topic is shipped.
bool HelpTopicExists(const QString &helpFile, const QString &topic);

// The language of the help pages: "pt_BR", "en" or "es". It is the language of the catalog
// of the viewer's own texts (catalog "shared"), so the pages follow the language the program
// installed, whichever program it is, and a program whose catalog failed to load keeps
// pages and buttons alike in Portuguese. No catalog installed gives "pt_BR".
QString HelpLanguage();

// The resource file behind a help URL in `language`: the page (or picture) of that language's
// folder when it is shipped, else the Portuguese one, e.g. ":/help/teklo/en/teklo.html" or
// ":/help/teklo/teklo.html". Empty for a URL outside the help.
QString HelpFileOf(const QUrl &url, const QString &language);

} // namespace helpview
