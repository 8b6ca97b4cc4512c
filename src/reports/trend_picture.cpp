// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/trend_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "history/local_time.h"

namespace reports {

namespace {

// Starts inside out, so the first value sets both ends and a column that received nothing is
// recognised by Min > Max.
struct TColumn {
  double Min = std::numeric_limits<double>::infinity();
  double Max = -std::numeric_limits<double>::infinity();
  bool Empty() const { return Min > Max; }
};

} // namespace

QImage TrendPicture(recording::THistoryReader &reader, std::uint8_t unit, std::int64_t fromMs,
                    std::int64_t toMs, const QString &title, const QString &unitText,
                    const std::vector<TTrendLine> &lines, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font("DejaVu Sans");
  // All sizes derive from the image. At 1600 by 360 the font is 25 pixels high and the plot 1441
  // by 258.
  font.setPixelSize(size.height() / 14);
  p.setFont(font);
  const int left = size.width() / 12, right = size.width() / 60, top = size.height() / 7,
            bottom = size.height() / 7;
  const QRect plot(left, top, size.width() - left - right, size.height() - top - bottom);
  const int columns = plot.width();
  std::vector<std::vector<TColumn>> data(lines.size(), std::vector<TColumn>(columns));
  // At least 1, so that an empty period does not divide by zero.
  const double span = static_cast<double>(std::max<std::int64_t>(toMs - fromMs, 1));
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  reader.ForEachAggregate(unit, fromMs, toMs, [&](const recording::TAggregate &a) {
    // Over one day and 1441 columns, noon falls at 720.5 and goes to column 720. The clamp keeps
    // minutes at or beyond the edges inside the array.
    const int x = std::clamp(static_cast<int>(static_cast<double>(a.MinuteMs - fromMs) / span * columns), 0,
                             columns - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const double scale = recording::Channels()[lines[i].Channel].Scale;
      const auto &v = a.Values[lines[i].Channel];
      TColumn &c = data[i][static_cast<std::size_t>(x)];
      c.Min = std::min(c.Min, v.Min * scale);
      c.Max = std::max(c.Max, v.Max * scale);
      lo = std::min(lo, v.Min * scale);
      hi = std::max(hi, v.Max * scale);
    }
  });
  // Without any aggregate lo is still above hi, and the axis falls back to 0 to 1.
  if (!(lo <= hi))
    lo = 0, hi = 1;
  // A constant value would make y() divide by zero, so the range is widened to 1.
  if (hi - lo < 1e-9)
    hi = lo + 1;
  // Five percent of air on each side: 210 to 230 is drawn on 209 to 231.
  const double pad = (hi - lo) * 0.05;
  lo -= pad, hi += pad;
  const auto y = [&](double v) {
    return plot.bottom() - (v - lo) / (hi - lo) * plot.height();
  };

  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, size.width(), top), Qt::AlignLeft | Qt::AlignVCenter,
             title + " (" + unitText + ")");
  // Legend, right-aligned on the title line.
  int lx = size.width() - right;
  // Placed from the right edge leftwards, hence in reverse, so the legend reads in the order of
  // `lines`.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const int w = p.fontMetrics().horizontalAdvance(it->Caption);
    lx -= w;
    p.setPen(it->Colour);
    p.drawText(QRect(lx, 0, w, top), Qt::AlignVCenter, it->Caption);
    lx -= top / 2;
    p.fillRect(QRect(lx, top / 2 - top / 8, top / 3, top / 4), it->Colour);
    lx -= top / 2;
  }
  p.setPen(QColor(200, 200, 200));
  p.drawRect(plot);
  // Day ticks at local midnights.
  p.setPen(QColor(120, 120, 120));
  // The first midnight may lie before the period and is skipped. Stepping by local day keeps the
  // ticks right when a day has 23 or 25 hours.
  for (std::int64_t day = history::LocalDayStart(fromMs); day < toMs;
       day = history::NextLocalDayStart(day)) {
    if (day < fromMs)
      continue;
    const int x = plot.left() + static_cast<int>(static_cast<double>(day - fromMs) / span * columns);
    const time_t t = static_cast<time_t>(day / 1000);
    tm local{};
    localtime_r(&t, &local);
    p.drawLine(x, plot.bottom(), x, plot.bottom() + bottom / 5);
    // Numbers the 1st, 6th, 11th and so on; the 31st would collide with the 1st beside it.
    if (local.tm_mday % 5 == 1 && local.tm_mday != 31)
      p.drawText(QRect(x - left, plot.bottom() + bottom / 5, 2 * left, bottom * 4 / 5),
                 Qt::AlignHCenter | Qt::AlignTop, QString::number(local.tm_mday));
  }
  // The labels mark the data's own extremes, without the padding.
  for (double v : {lo + pad, hi - pad}) {
    p.drawText(QRect(0, static_cast<int>(y(v)) - top / 2, left - 8, top), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v, 'f', hi - lo > 20 ? 0 : 1).replace('.', ','));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.setPen(QPen(lines[i].Colour, 1.5));
    for (int x = 0; x < columns; ++x) {
      const TColumn &c = data[i][static_cast<std::size_t>(x)];
      if (c.Empty())
        continue;
      // The half pixel keeps a stroke visible where minimum and maximum are equal.
      p.drawLine(QPointF(plot.left() + x, y(c.Min)), QPointF(plot.left() + x, y(c.Max) - 0.5));
    }
  }
  return image;
}

} // namespace reports
