// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/go_for.h"

#include <QDesktopServices>

namespace desktop {

// Opens a URL through a function the caller can replace, with the desktop's handler as the
// ready-made one.
TUrlOpener DesktopUrlOpener() {
  return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool GoFor(const QUrl &url, const TUrlOpener &opener) {
  // Calling an empty std::function would throw, so the opener is tested before it is used.
  return url.isValid() && opener && opener(url);
}

} // namespace desktop
