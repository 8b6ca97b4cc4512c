// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/meter180.h"

#include "widgets/meter_geometry.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace widgets {

const QColor TMeter180::kDefaultNeedleColour = QColor(255, 128, 0);

namespace {
// Design space and dial geometry.
constexpr qreal kW = 194.0;
constexpr qreal kH = 147.0;
const QPointF kPivot(97.0, 104.0);
constexpr qreal kArcRadius = 74.0;
constexpr qreal kMajorLength = 10.0;
constexpr qreal kMinorLength = 5.0;
// Labels sit outside the arc with their nearest edge this far from the pivot. The two end labels
// go under the ends of the arc instead, where even four-digit full scales keep within the plate.
constexpr qreal kLabelRadius = 78.0;
constexpr qreal kNeedleLength = 71.0;
constexpr qreal kNeedleTail = 7.0;
// The unit goes in the plate's lower right corner, below the pivot and right of the name lines:
// the needle sweeps the whole upper half of the dial (and 4 degrees past its right end), so any
// place inside the arc is crossed at some reading and a needle resting there hides the unit.
const QRectF kUnitBox(134.0, 121.0, 50.0, 18.0);
const QColor kInk(28, 28, 30);
const QColor kPlate(246, 244, 236);

QPointF polar(qreal radius, double degrees) {
  const double rad = degrees * std::numbers::pi / 180.0;
  // Screen y grows downward, so a counter-clockwise angle subtracts from y.
  return {kPivot.x() + radius * std::cos(rad), kPivot.y() - radius * std::sin(rad)};
}
// Tapered blade along +x from the pivot, with a short counterweight tail.
QPolygonF needleBlade() {
  QPolygonF blade;
  blade << QPointF(-kNeedleTail, -2.2) << QPointF(kNeedleLength - 6, -1.0)
        << QPointF(kNeedleLength, 0.0) << QPointF(kNeedleLength - 6, 1.0)
        << QPointF(-kNeedleTail, 2.2);
  return blade;
}

// A red wedge just outside the end of the scale, pointing at the stop the needle rests on.
QPolygonF overflowWedge() {
  const QPointF tip = polar(kArcRadius + 2, -meter::kOverTravelDegrees / 2);
  QPolygonF wedge;
  wedge << tip << QPointF(tip.x() + 10, tip.y() - 5) << QPointF(tip.x() + 10, tip.y() + 5);
  return wedge;
}
} // namespace

TMeter180::TMeter180(QWidget *parent) : QWidget(parent) {
  resize(sizeHint());
}

void TMeter180::invalidateFace() {
  faceValid_ = false;
  update();
}

void TMeter180::setValue(double value) {
  if (value == value_)
    return;
  // The value changes twenty times a second while a needle sweeps: repaint only where the needle
  // was and where it goes (and the overflow mark when it comes or goes), not the whole dial.
  QRegion dirty(needleRect(value_));
  const bool overflowBefore = overflowShown();
  value_ = value;
  dirty += needleRect(value_);
  if (overflowShown() != overflowBefore)
    dirty += overflowRect();
  update(dirty);
}

QRect TMeter180::toWidget(const QRectF &design) const {
  const qreal sx = width() / kW;
  const qreal sy = height() / kH;
  const QRectF r(design.left() * sx, design.top() * sy, design.width() * sx, design.height() * sy);
  return r.toAlignedRect().adjusted(-2, -2, 2, 2); // room for anti-aliased edges
}

QRect TMeter180::needleRect(double value) const {
  QTransform turn;
  turn.translate(kPivot.x(), kPivot.y());
  turn.rotate(-meter::needleAngle(value, fullScale_));
  const QRectF blade = turn.map(needleBlade()).boundingRect();
  // The shadow lies 1.2 right and 1.6 down; the pivot cap is drawn over every needle position.
  const QRectF shadowed = blade.united(blade.translated(1.2, 1.6));
  const QRectF cap(kPivot.x() - 7, kPivot.y() - 7, 14, 14);
  return toWidget(shadowed.united(cap));
}

QRect TMeter180::unitRect() const {
  return toWidget(kUnitBox);
}

QRect TMeter180::overflowRect() const {
  return toWidget(overflowWedge().boundingRect());
}

void TMeter180::setFullScale(double fullScale) {
  if (fullScale == fullScale_)
    return;
  fullScale_ = fullScale;
  invalidateFace();
}

void TMeter180::setSteps(int steps) {
  steps = qMax(1, steps);
  if (steps == steps_)
    return;
  steps_ = steps;
  invalidateFace();
}

void TMeter180::setSubSteps(int subSteps) {
  subSteps = qMax(1, subSteps);
  if (subSteps == subSteps_)
    return;
  subSteps_ = subSteps;
  invalidateFace();
}

void TMeter180::setUnit(const QString &unit) {
  if (unit == unit_)
    return;
  unit_ = unit;
  invalidateFace();
}

void TMeter180::setNameLine1(const QString &text) {
  if (text == name1_)
    return;
  name1_ = text;
  invalidateFace();
}

void TMeter180::setNameLine2(const QString &text) {
  if (text == name2_)
    return;
  name2_ = text;
  invalidateFace();
}

void TMeter180::setNeedleColour(const QColor &colour) {
  if (colour == needle_)
    return;
  needle_ = colour;
  update();
}

void TMeter180::changeEvent(QEvent *event) {
  if (event->type() == QEvent::FontChange) // the labels are drawn in the widget's font
    invalidateFace();
  QWidget::changeEvent(event);
}

bool TMeter180::overflowShown() const {
  return meter::overflows(value_, fullScale_);
}

void TMeter180::paintEvent(QPaintEvent *) {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (!faceValid_ || face_.size() != pixels || face_.devicePixelRatio() != dpr) {
    face_ = QPixmap(pixels);
    face_.setDevicePixelRatio(dpr);
    face_.fill(Qt::transparent);
    QPainter fp(&face_);
    fp.setRenderHint(QPainter::Antialiasing, true);
    fp.setRenderHint(QPainter::TextAntialiasing, true);
    fp.scale(width() / kW, height() / kH);
    paintFace(fp);
    faceValid_ = true;
  }

  QPainter p(this);
  p.drawPixmap(0, 0, face_);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(width() / kW, height() / kH);
  if (overflowShown())
    paintOverflowMark(p);
  paintNeedle(p);
}

void TMeter180::paintFace(QPainter &p) const {
  // Case: a dark moulded bezel around a warm white scale plate.
  const QRectF body(0.5, 0.5, kW - 1.0, kH - 1.0);
  QLinearGradient bezel(body.topLeft(), body.bottomLeft());
  bezel.setColorAt(0.0, QColor(78, 80, 86));
  bezel.setColorAt(1.0, QColor(24, 25, 28));
  p.setPen(QPen(QColor(8, 8, 8), 1.0));
  p.setBrush(bezel);
  p.drawRoundedRect(body, 7, 7);

  const QRectF plate = body.adjusted(5, 5, -5, -5);
  QLinearGradient paper(plate.topLeft(), plate.bottomLeft());
  paper.setColorAt(0.0, kPlate.darker(108)); // the bezel's lip shades the top of the plate
  paper.setColorAt(0.12, kPlate);
  paper.setColorAt(1.0, kPlate.darker(103));
  p.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
  p.setBrush(paper);
  p.drawRoundedRect(plate, 4, 4);

  // Scale arc.
  p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  const QRectF arcBox(kPivot.x() - kArcRadius, kPivot.y() - kArcRadius, 2 * kArcRadius,
                      2 * kArcRadius);
  p.drawArc(arcBox, 0, 180 * 16);

  QFont labelFont = font();
  labelFont.setPixelSize(10);
  labelFont.setBold(true);
  p.setFont(labelFont);
  const QFontMetricsF fm(labelFont);
  for (const meter::Tick &t : meter::scaleTicks(fullScale_, steps_, subSteps_)) {
    const qreal len = t.major ? kMajorLength : kMinorLength;
    p.setPen(QPen(kInk, t.major ? 1.7 : 0.9, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(polar(kArcRadius, t.angle), polar(kArcRadius - len, t.angle));
    if (t.major) {
      const QString label = QString::fromStdString(meter::tickLabel(t.value));
      const qreal w = fm.horizontalAdvance(label);
      const qreal h = fm.capHeight();
      QPointF c;
      if (t.angle == 180.0 || t.angle == 0.0) {
        const qreal x = t.angle == 0.0 ? kPivot.x() + kArcRadius - kMajorLength
                                       : kPivot.x() - kArcRadius + kMajorLength;
        c = QPointF(x, kPivot.y() + 3.0 + h / 2.0);
      } else {
        // Push the box outward along the radius by half its extent in that direction, so wide
        // labels low on the arc clear their marks as well as the top ones do.
        const double rad = t.angle * std::numbers::pi / 180.0;
        c = polar(kLabelRadius, t.angle) +
            QPointF(std::cos(rad) * w / 2.0, -std::sin(rad) * (h / 2.0 + 1.0));
        // Four-digit labels low on the arc would touch the bezel: keep them on the plate.
        c.setX(std::clamp(c.x(), plate.left() + w / 2 + 2, plate.right() - w / 2 - 2));
      }
      p.setPen(kInk);
      p.drawText(QRectF(c.x() - w / 2 - 2, c.y() - fm.height() / 2, w + 4, fm.height()),
                 Qt::AlignCenter, label);
    }
  }

  // Unit where no needle passes, name lines under the pivot.
  QFont unitFont = font();
  unitFont.setPixelSize(14);
  unitFont.setBold(true);
  p.setFont(unitFont);
  p.setPen(kInk);
  p.drawText(kUnitBox, Qt::AlignRight | Qt::AlignVCenter, unit_);

  QFont nameFont = font();
  nameFont.setPixelSize(11);
  p.setFont(nameFont);
  p.setPen(QColor(50, 50, 54));
  p.drawText(QRectF(10, kPivot.y() + 8, kW - 20, 13), Qt::AlignCenter, name1_);
  p.drawText(QRectF(10, kPivot.y() + 21, kW - 20, 13), Qt::AlignCenter, name2_);
}

void TMeter180::paintOverflowMark(QPainter &p) const {
  p.setPen(QPen(QColor(120, 0, 0), 0.8));
  p.setBrush(QColor(230, 20, 20));
  p.drawPolygon(overflowWedge());
}

void TMeter180::paintNeedle(QPainter &p) const {
  const double angle = meter::needleAngle(value_, fullScale_);
  p.save();
  p.translate(kPivot);
  p.rotate(-angle); // the painter turns clockwise; our angles run counter-clockwise
  // A soft shadow lifts the blade off the plate.
  const QPolygonF blade = needleBlade();
  p.setPen(Qt::NoPen);
  // Opaque on purpose: Qt's raster engine blends translucent anti-aliased spans through its thread
  // pool, which made a translucent shadow cost more than the rest of the needle repaint together.
  p.setBrush(kPlate.darker(122));
  p.drawPolygon(blade.translated(1.2, 1.6));
  p.setPen(QPen(needle_.darker(140), 0.5));
  p.setBrush(needle_);
  p.drawPolygon(blade);
  p.restore();

  // Pivot cap.
  QRadialGradient cap(kPivot - QPointF(1.5, 1.5), 7.0);
  cap.setColorAt(0.0, QColor(120, 120, 125));
  cap.setColorAt(1.0, QColor(15, 15, 18));
  p.setPen(QPen(QColor(0, 0, 0), 0.6));
  p.setBrush(cap);
  p.drawEllipse(kPivot, 6.0, 6.0);
}

} // namespace widgets
