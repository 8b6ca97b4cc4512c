// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lcd/lcd.h"

#include "panel/lcd/lcd_dot_role.h"
#include "panel/lcd/lcd_geometry.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace widgets {

namespace {
constexpr int kRows = 8;
// Five dot columns plus the gap column that follows them.
constexpr int kCellColumns = panel::TLcdColumnBuffer::kColumnsPerCell;

// Device-pixel rectangle of a logical dot square, edges rounded independently so that
// neighbouring dots keep an even spacing and never smear across pixel boundaries.
QRect deviceRect(const panel::TDotRect &dot, qreal dpr) {
  // Both edges are scaled and rounded, and the size is their difference. At a ratio of 1.5 a dot
  // of side 2 at 1 runs from 2 to 5, and one at 4 from 6 to 9: both are 3 wide with one pixel
  // between.
  const int l = static_cast<int>(std::lround(dot.Left * dpr));
  const int t = static_cast<int>(std::lround(dot.Top * dpr));
  const int r = static_cast<int>(std::lround((dot.Left + dot.Side) * dpr));
  const int b = static_cast<int>(std::lround((dot.Top + dot.Side) * dpr));
  // The minimum of 1 keeps a dot from vanishing when both its edges round to the same pixel.
  return {l, t, qMax(1, r - l), qMax(1, b - t)};
}
} // namespace

TLCD::TLCD(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is ours: skip the parent's background
  applySize();
}

QColor TLCD::toQColor(panel::TColor colour) {
  return {panel::redOf(colour), panel::greenOf(colour), panel::blueOf(colour)};
}

QSize TLCD::sizeHint() const {
  const panel::TLcdSize s = model_.size();
  return {s.Width, s.Height};
}

// Fixes the widget to the model's size, so neither a layout nor resize() can stretch the matrix.
// Has to run after the model has changed.
void TLCD::applySize() {
  setFixedSize(sizeHint());
}

// Only marks the layer stale; the next paint of a visible, enabled line rebuilds it.
void TLCD::invalidateUnlit() {
  unlitValid_ = false;
}

// The unlit layer stays valid because it does not depend on the text.
void TLCD::setLine1Txt(std::string_view text) {
  if (model_.setLine1Txt(text))
    repaint();
}

void TLCD::setCols(int cols) {
  if (!model_.setCols(cols))
    return;
  // The order matters: repaint() draws at once, so the stale layer and the old size must be dealt
  // with before it.
  invalidateUnlit();
  applySize();
  repaint();
}

void TLCD::setTamDOT(int tamDot) {
  if (!model_.setTamDOT(tamDot))
    return;
  invalidateUnlit();
  applySize();
  repaint();
}

void TLCD::setBackGround(panel::TColor colour) {
  if (!model_.setBackGround(colour))
    return;
  invalidateUnlit();
  repaint();
}

// Lit dots are painted over a copy of the unlit layer, so this colour, unlike the other two,
// leaves the cache valid.
void TLCD::setPixelOn(panel::TColor colour) {
  if (model_.setPixelOn(colour))
    repaint();
}

void TLCD::setPixelOff(panel::TColor colour) {
  if (!model_.setPixelOff(colour))
    return;
  invalidateUnlit();
  repaint();
}

void TLCD::changeEvent(QEvent *event) {
  if (event->type() == QEvent::EnabledChange)
    update();
  QWidget::changeEvent(event);
}

void TLCD::rebuildUnlitLayer(qreal dpr) {
  const QSize logical = sizeHint();
  // The image keeps a ratio of 1, so the painter works in raw device pixels, the units deviceRect
  // returns.
  unlit_ = QImage((QSizeF(logical) * dpr).toSize(), QImage::Format_RGB32);
  unlit_.fill(toQColor(model_.BackGround()));
  QPainter p(&unlit_);
  const QColor off = toQColor(model_.PixelOff());
  const int columns = kCellColumns * model_.Cols();
  // Columns count from 1, so the gaps fall on multiples of the cell width: 6, 12 and so on.
  for (int i = 1; i <= columns; ++i) {
    if (i % kCellColumns == 0)
      continue; // gap columns show the background only
    for (int k = 0; k < kRows; ++k)
      p.fillRect(deviceRect(panel::dotRect(i, k, model_.TamDOT()), dpr), off);
  }
  unlitDpr_ = dpr;
  unlitValid_ = true;
}

void TLCD::paintEvent(QPaintEvent *) {
  const qreal dpr = devicePixelRatioF();
  const QSize logical = sizeHint();
  const QSize device = (QSizeF(logical) * dpr).toSize();

  // Compose in device pixels, then hand the frame to the widget in one copy.
  QImage frame;
  // Reached when a hidden widget is rendered off-screen, for example by grab().
  if (!isVisible()) {
    frame = QImage(device, QImage::Format_RGB32);
    frame.fill(palette().color(QPalette::Button));
  } else if (!isEnabled()) {
    frame = QImage(device, QImage::Format_RGB32);
    frame.fill(toQColor(model_.BackGround()));
  } else {
    // The ratio can change without any setter call, as when the window moves to another screen, so
    // it is compared on each paint.
    if (!unlitValid_ || unlitDpr_ != dpr || unlit_.size() != device)
      rebuildUnlitLayer(dpr);
    // A copy, so that the lit dots drawn next do not end up in the cached layer.
    frame = unlit_.copy();
    QPainter fp(&frame);
    const QColor on = toQColor(model_.PixelOn());
    const int columns = kCellColumns * model_.Cols();
    for (int i = 1; i <= columns; ++i) {
      for (int k = 0; k < kRows; ++k) {
        if (panel::dotRole(model_, i, k) == panel::TDotRole::drLit)
          fp.fillRect(deviceRect(panel::dotRect(i, k, model_.TamDOT()), dpr), on);
      }
    }
  }
  // Set only after composing: a painter opened on the frame later would scale its coordinates by
  // this ratio. Here it makes drawImage cover the logical widget size.
  frame.setDevicePixelRatio(dpr);
  QPainter p(this);
  p.drawImage(QPoint(0, 0), frame);
}

} // namespace widgets
