// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>
#include <QRectF>

namespace widgets {

// Outline of a block arrow (a shaft under a triangular head) centred in `box`, pointing up or
// down, sized to the smaller side of `box`. Returns the closed polygon, clockwise.
QPolygonF arrowPolygon(const QRectF &box, bool up);

} // namespace widgets
