// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/rocker_switch.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {

const QColor TRockerSwitch::kDefaultLampColour = QColor(0, 255, 0);

namespace {
// Design space of the drawing; the painter scales it to the widget's size.
constexpr qreal kW = 53.0;
constexpr qreal kH = 63.0;
} // namespace

TRockerSwitch::TRockerSwitch(QWidget *parent) : QAbstractButton(parent) {
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::toggled, this, &TRockerSwitch::statusChanged);
  resize(sizeHint());
}

void TRockerSwitch::setLampColour(const QColor &colour) {
  if (colour == lamp_)
    return;
  lamp_ = colour;
  update();
}

void TRockerSwitch::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(width() / kW, height() / kH);
  const bool on = isOn();

  // Bezel: a black moulded frame with a chamfered highlight.
  const QRectF bezel(1.0, 1.0, kW - 2.0, kH - 2.0);
  QLinearGradient frame(bezel.topLeft(), bezel.bottomRight());
  frame.setColorAt(0.0, QColor(85, 85, 90));
  frame.setColorAt(1.0, QColor(15, 15, 18));
  p.setPen(QPen(QColor(0, 0, 0), 1.0));
  p.setBrush(frame);
  p.drawRoundedRect(bezel, 5, 5);

  // Opening the rocker sits in.
  const QRectF well(7.0, 6.0, kW - 14.0, kH - 12.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 8, 10));
  p.drawRoundedRect(well, 3, 3);

  // Paddle: the half that is pressed in is shaded dark, the raised half catches the light.
  const QRectF paddle = well.adjusted(2.0, 2.0, -2.0, -2.0);
  const qreal mid = paddle.center().y();
  const QRectF upper(paddle.left(), paddle.top(), paddle.width(), mid - paddle.top());
  const QRectF lower(paddle.left(), mid, paddle.width(), paddle.bottom() - mid);
  auto half = [&](const QRectF &r, bool raised) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (raised) {
      g.setColorAt(0.0, QColor(95, 95, 100));
      g.setColorAt(1.0, QColor(45, 45, 50));
    } else {
      g.setColorAt(0.0, QColor(30, 30, 33));
      g.setColorAt(1.0, QColor(20, 20, 22));
    }
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    if (raised) {
      // The raised half's outer edge catches the light.
      const qreal edge = &r == &upper ? r.top() + 0.8 : r.bottom() - 0.8;
      p.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
      p.drawLine(QPointF(r.left() + 2, edge), QPointF(r.right() - 2, edge));
      p.setPen(Qt::NoPen);
    }
  };
  // On: the upper half (with the lamp) is pressed in, as on a real illuminated rocker.
  half(upper, !on);
  half(lower, on);
  p.setPen(QPen(QColor(0, 0, 0), 0.8));
  p.drawLine(QPointF(paddle.left(), mid), QPointF(paddle.right(), mid));

  // Lamp window in the upper half.
  const QRectF window(paddle.left() + 6.0, upper.top() + 4.0, paddle.width() - 12.0, 9.0);
  const QColor lampColour = on ? lamp_ : lamp_.darker(420);
  if (on) {
    QRadialGradient glow(window.center(), window.width());
    glow.setColorAt(0.0, QColor(lamp_.red(), lamp_.green(), lamp_.blue(), 110));
    glow.setColorAt(1.0, QColor(lamp_.red(), lamp_.green(), lamp_.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(window.adjusted(-4, -3, 4, 3), 4, 4);
  }
  p.setPen(QPen(QColor(0, 0, 0), 0.8));
  p.setBrush(lampColour);
  p.drawRoundedRect(window, 2, 2);

  // Legends: "I" on the upper half, "O" on the lower, white as moulded into the paddle.
  QFont f = font();
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(230, 230, 230));
  p.drawText(QRectF(upper.left(), window.bottom() + 1, upper.width(),
                    upper.bottom() - window.bottom() - 1),
             Qt::AlignCenter, QStringLiteral("I"));
  p.drawText(lower, Qt::AlignCenter, QStringLiteral("O"));

  if (hasFocus()) {
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.8, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bezel.adjusted(2, 2, -2, -2), 4, 4);
  }
}

} // namespace widgets
