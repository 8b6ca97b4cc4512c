// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/qt_regional_settings.h"

#include <QLocale>
#include <QTime>

namespace z48plus {

namespace {
// Takes a single UTF-16 unit from 33 to 126, so a space is refused too; the Arabic separator
// U+066B becomes a comma.
char DecimalSeparatorOf(const QString &point) {
  if (point.size() == 1 && point[0].unicode() >= 33 && point[0].unicode() <= 126)
    return static_cast<char>(point[0].unicode());
  return ',';
}
} // namespace

char TQtRegionalSettings::DecimalSeparator() const {
  return DecimalSeparatorOf(QLocale::system().decimalPoint());
}

std::string TQtRegionalSettings::FormatLongTime(const panel::TTimeOfDay &t) const {
  return LongTimeText(QLocale::system(), t);
}

std::string LongTimeText(const QLocale &locale, const panel::TTimeOfDay &t) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  // In Qt time formats "t" stands for the time zone: "HH:mm:ss t" leaves "HH:mm:ss ", whose last
  // space trimmed() drops.
  format.remove(QLatin1Char('t'));
  const QString text = QTime(t.Hour, t.Minute, t.Second).toString(format.trimmed());
  bool ascii = true;
  for (QChar c : text)
    ascii = ascii && c.unicode() >= 32 && c.unicode() <= 126;
  // "9:05:07 AM" has ten characters and falls back; so does an invalid time, whose text is empty.
  if (!text.isEmpty() && text.size() <= 8 && ascii)
    return text.toStdString();
  return panel::TDefaultRegionalSettings().FormatLongTime(t);
}

} // namespace z48plus
