#include "apps/teklo/gradient_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace teklo {

void TGradientPanel::SetColours(const QColor &top, const QColor &bottom) {
  if (top == top_ && bottom == bottom_)
    return;
  top_ = top;
  bottom_ = bottom;
  update();
}

void TGradientPanel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, top_);
  gradient.setColorAt(1, bottom_);
  painter.fillRect(rect(), gradient);
}

} // namespace teklo
