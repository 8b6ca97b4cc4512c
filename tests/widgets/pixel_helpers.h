// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdlib>

namespace widgettest {

// Renders a widget off-screen into an image of its own size, on a known backdrop so that
// transparent widgets give predictable pixels.
inline QImage renderWidget(QWidget &w, const QColor &backdrop = QColor(128, 0, 128),
                           qreal dpr = 1.0) {
  QImage img((QSizeF(w.size()) * dpr).toSize(), QImage::Format_ARGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(backdrop);
  w.render(&img);
  return img;
}

// True when every channel of `a` is within `tolerance` of `b` (anti-aliased and shaded edges
// never hit exact values; the centres of our shapes are painted in the exact colour).
inline bool near(const QColor &a, const QColor &b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace widgettest
