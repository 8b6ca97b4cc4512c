// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace widgets {

// Draws a round panel lamp filling `box`: a dark bezel, a domed lens in `colour`, and, when
// `lit`, a soft glow and a highlight so that a lit lamp reads brighter than its dark colour alone.
void paintLamp(QPainter &painter, const QRectF &box, const QColor &colour, bool lit);

} // namespace widgets
