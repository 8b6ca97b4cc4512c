// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace helpview {

// Where a program's help lives. A help file name such as "Teklo.hlp" names a folder of HTML
// pages shipped as Qt resources under ":/help/<name without extension, lower case>/"; a topic
// is the page "<topic, lower case>.html" in it, and "index.html" is the contents page.
//
// Returns the resource URL of that page (qrc:/help/teklo/teklo.html for "Teklo.hlp", "Teklo"),
// whether or not such a page exists. An empty topic gives the contents page.
QUrl HelpTopicUrl(const QString &helpFile, const QString &topic);

// Returns whether the page for that help file and topic is shipped.
bool HelpTopicExists(const QString &helpFile, const QString &topic);

} // namespace helpview
