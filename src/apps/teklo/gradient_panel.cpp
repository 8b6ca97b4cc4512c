// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/teklo/gradient_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace teklo {

// Fills the whole widget with a vertical gradient, rebuilt on each paint so that it follows the
// current height.
void TGradientPanel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0, 32, 96));
  gradient.setColorAt(1, QColor(0, 110, 170));
  painter.fillRect(rect(), gradient);
}

} // namespace teklo
