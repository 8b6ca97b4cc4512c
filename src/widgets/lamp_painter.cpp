// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lamp_painter.h"

#include <QPainter>
#include <QRadialGradient>

namespace widgets {

void paintLamp(QPainter &painter, const QRectF &box, const QColor &colour, bool lit) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);

  // Bezel: a thin dark ring that separates the lens from any background.
  const qreal bezel = qMax<qreal>(1.0, box.width() / 11.0);
  painter.setPen(Qt::NoPen);
  QLinearGradient ring(box.topLeft(), box.bottomRight());
  ring.setColorAt(0.0, QColor(40, 40, 40));
  ring.setColorAt(1.0, QColor(150, 150, 150));
  painter.setBrush(ring);
  painter.drawEllipse(box);

  // Lens: the body keeps the exact colour over most of its area so the lamp's colour stays
  // recognisable (and measurable) at its centre; only the rim darkens to give it a dome.
  const QRectF lens = box.adjusted(bezel, bezel, -bezel, -bezel);
  QRadialGradient dome(lens.center(), lens.width() / 2.0);
  dome.setColorAt(0.0, colour);
  dome.setColorAt(0.6, colour);
  dome.setColorAt(1.0, colour.darker(lit ? 130 : 160));
  painter.setBrush(dome);
  painter.drawEllipse(lens);

  // A lit lamp gets a small specular spot off-centre (top left), leaving the centre pure.
  if (lit) {
    const qreal r = lens.width() * 0.18;
    const QPointF spot(lens.left() + lens.width() * 0.3, lens.top() + lens.height() * 0.3);
    QRadialGradient shine(spot, r);
    shine.setColorAt(0.0, QColor(255, 255, 255, 200));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(shine);
    painter.drawEllipse(spot, r, r);
  }
  painter.restore();
}

} // namespace widgets
