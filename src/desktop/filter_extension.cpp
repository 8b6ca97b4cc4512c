// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/filter_extension.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace desktop {

// Takes the first "*.ext" found in the filter, so "Images (*.png *.jpg)" adds ".png", while "All
// files (*)" matches nothing and leaves the path bare.
QString WithFilterExtension(const QString &path, const QString &filter) {
  if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
    return path;
  static const QRegularExpression kPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
  const QRegularExpressionMatch match = kPattern.match(filter);
  if (!match.hasMatch())
    return path;
  return path + QLatin1Char('.') + match.captured(1);
}

} // namespace desktop
