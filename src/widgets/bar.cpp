// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bar.h"

#include "widgets/number_format.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace widgets {

namespace {
// The trough sits inside a 1-pixel sunken frame.
constexpr int kFrame = 1;
} // namespace

TBar::TBar(QWidget *parent) : QWidget(parent) {
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

void TBar::setRange(double minimum, double maximum) {
  if (maximum < minimum)
    maximum = minimum;
  if (minimum == min_ && maximum == max_)
    return;
  min_ = minimum;
  max_ = maximum;
  update();
}

void TBar::setValue(double value) {
  if (value == value_)
    return;
  value_ = value;
  update();
}

void TBar::setNumberFormat(const QString &picture) {
  if (picture == format_)
    return;
  format_ = picture;
  update();
}

void TBar::setSuffix(const QString &suffix) {
  if (suffix == suffix_)
    return;
  suffix_ = suffix;
  update();
}

void TBar::setShowText(bool show) {
  if (show == showText_)
    return;
  showText_ = show;
  update();
}

void TBar::setBarColour(const QColor &colour) {
  if (colour == barColour_)
    return;
  barColour_ = colour;
  update();
}

void TBar::setBackgroundColour(const QColor &colour) {
  if (colour == background_)
    return;
  background_ = colour;
  update();
}

void TBar::setTextColour(const QColor &colour) {
  if (colour == textColour_)
    return;
  textColour_ = colour;
  update();
}

QString TBar::text() const {
  return formatPicture(value_, format_, locale()) + suffix_;
}

int TBar::fillWidth(double value, double minimum, double maximum, int troughWidth) {
  if (troughWidth <= 0 || !(maximum > minimum) || !std::isfinite(value))
    return 0;
  const double fraction = std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
  return static_cast<int>(std::lround(fraction * troughWidth));
}

void TBar::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRect outer = rect();
  const QRect trough = outer.adjusted(kFrame, kFrame, -kFrame, -kFrame);

  // Sunken frame: dark on top and left, light on bottom and right.
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(outer.topLeft(), outer.topRight());
  p.drawLine(outer.topLeft(), outer.bottomLeft());
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(outer.bottomLeft(), outer.bottomRight());
  p.drawLine(outer.topRight(), outer.bottomRight());

  p.fillRect(trough, background_);
  const int filled = fillWidth(value_, min_, max_, trough.width());
  const QRect fillRect(trough.left(), trough.top(), filled, trough.height());
  if (filled > 0) {
    // A faint top-to-bottom shade makes the fill read as a lit segment rather than a flat box.
    QLinearGradient shade(fillRect.topLeft(), fillRect.bottomLeft());
    shade.setColorAt(0.0, barColour_.lighter(125));
    shade.setColorAt(0.5, barColour_);
    shade.setColorAt(1.0, barColour_.darker(125));
    p.fillRect(fillRect, shade);
  }

  if (!showText_)
    return;
  const QString reading = text();
  // Two passes with complementary clips: the reading swaps colour where the fill passes under it.
  p.save();
  p.setClipRect(trough.adjusted(filled, 0, 0, 0));
  p.setPen(textColour_);
  p.drawText(trough, Qt::AlignCenter, reading);
  p.restore();
  if (filled > 0) {
    p.save();
    p.setClipRect(fillRect);
    // Over the fill the reading takes black or white, whichever stands out from the fill.
    p.setPen(barColour_.lightness() > 140 ? QColor(0, 0, 0) : QColor(255, 255, 255));
    p.drawText(trough, Qt::AlignCenter, reading);
    p.restore();
  }
}

} // namespace widgets
