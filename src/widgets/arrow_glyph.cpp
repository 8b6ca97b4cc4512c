// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/arrow_glyph.h"

#include <QtGlobal>

namespace widgets {

QPolygonF arrowPolygon(const QRectF &box, bool up) {
  const qreal side = qMin(box.width(), box.height());
  const qreal cx = box.center().x();
  const qreal cy = box.center().y();
  const qreal half = side / 2.0;
  const qreal headHalfWidth = side * 0.45;
  const qreal shaftHalfWidth = side * 0.16;
  // Head takes the upper half of the box, shaft the lower half (for an up arrow).
  const qreal tip = -half;
  const qreal neck = -half + side * 0.5;
  const qreal tail = half;
  const qreal s = up ? 1.0 : -1.0; // mirror vertically for a down arrow
  QPolygonF poly;
  poly << QPointF(cx, cy + s * tip) << QPointF(cx + headHalfWidth, cy + s * neck)
       << QPointF(cx + shaftHalfWidth, cy + s * neck) << QPointF(cx + shaftHalfWidth, cy + s * tail)
       << QPointF(cx - shaftHalfWidth, cy + s * tail) << QPointF(cx - shaftHalfWidth, cy + s * neck)
       << QPointF(cx - headHalfWidth, cy + s * neck);
  return poly;
}

} // namespace widgets
