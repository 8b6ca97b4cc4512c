// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening an address (a web page, a new mail) through the desktop's URL handler, as the links
// of both about boxes do.

#include <QUrl>

#include <functional>

namespace desktop {

// Hands a URL to whatever opens it; returns whether it was taken. Tests replace it.
using TUrlOpener = std::function<bool(const QUrl &)>;

// Returns the desktop's own opener, QDesktopServices::openUrl.
TUrlOpener DesktopUrlOpener();

// Hands `url` to `opener`. Returns whether it was taken: false when the URL is not valid, there
// is no opener, or the opener refuses. Raises nothing; the caller says what failed in its own
// words.
bool GoFor(const QUrl &url, const TUrlOpener &opener);

} // namespace desktop
