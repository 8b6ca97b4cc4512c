// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file name typed in a save dialog without an extension gets the one of the filter chosen
// ("capture" saved as "CSV (*.csv)" becomes "capture.csv"), as desktop programs do; Qt's own
// dialog leaves it bare outside some desktops.

#include <QString>

namespace desktop {

// Returns `path` with the first extension of `filter` ("Imagens PNG (*.png)") added when the
// file name has none; `path` as it is when it has one, is empty, or the filter names none.
QString WithFilterExtension(const QString &path, const QString &filter);

} // namespace desktop
