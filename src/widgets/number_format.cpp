// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/number_format.h"

#include <cmath>

namespace widgets {

QString formatPicture(double value, const QString &picture, const QLocale &locale) {
  int minInt = 0;
  int minDec = 0;
  int maxDec = 0;
  bool afterPoint = false;
  for (const QChar c : picture) {
    if (c == u'.') {
      afterPoint = true;
    } else if (c == u'0') {
      afterPoint ? (++minDec, ++maxDec) : ++minInt;
    } else if (c == u'#' && afterPoint) {
      ++maxDec;
    }
  }
  const double scale = std::pow(10.0, maxDec);
  const double rounded = std::round(std::fabs(value) * scale); // half away from zero
  // Beyond 2^63 the digits no longer fit the integer arithmetic below (and no picture of ours
  // ever meets such a number): let the locale write it in plain fixed notation.
  if (!std::isfinite(rounded) || rounded >= 9.2e18) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', maxDec);
  }
  const bool negative = value < 0.0 && rounded != 0.0;

  const auto whole = static_cast<qulonglong>(std::floor(rounded / scale));
  auto frac = static_cast<qulonglong>(rounded - static_cast<double>(whole) * scale);

  QString intPart = whole == 0 && minInt == 0 ? QString() : QString::number(whole);
  while (intPart.size() < minInt)
    intPart.prepend(u'0');

  QString decPart = maxDec > 0 ? QString::number(frac).rightJustified(maxDec, u'0') : QString();
  while (decPart.size() > minDec && decPart.endsWith(u'0'))
    decPart.chop(1);

  QString out = negative ? QStringLiteral("-") : QString();
  out += intPart;
  if (!decPart.isEmpty())
    out += locale.decimalPoint() + decPart;
  return out;
}

} // namespace widgets
