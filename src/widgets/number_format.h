// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

namespace widgets {

// Formats `value` with a picture such as "##0.0" or "0.00": a '0' is a digit that is always
// written, a '#' one that is written only when significant; the part after '.' fixes how many
// decimals are kept (rounded half away from zero). The decimal point is the one of `locale`, so
// the number reads as the operator's regional settings expect. Other picture characters are
// ignored. Returns the formatted text, with a leading '-' for negative values that do not round
// to zero.
QString formatPicture(double value, const QString &picture, const QLocale &locale = QLocale());

} // namespace widgets
