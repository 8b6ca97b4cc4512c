// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/steady_scroll_bar_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace z48plus {

// QProxyStyle takes ownership of its base style, so a new one is created by name; passing the
// application's own object would take it away from the application.
TSteadyScrollBarStyle::TSteadyScrollBarStyle(QObject *owner)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {
  setParent(owner);
}

void TSteadyScrollBarStyle::drawComplexControl(ComplexControl control,
                                               const QStyleOptionComplex *option, QPainter *painter,
                                               const QWidget *widget) const {
  const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
  // An empty rectangle would give a null pixmap to paint on, so it takes the direct way along with
  // the other controls.
  if (control != CC_ScrollBar || !bar || option->rect.isEmpty()) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // What the picture shows: the values themselves may change without a pixel changing.
  const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  // The handle's rectangle stands in for range and value: a range growing from 1000 to 1001 that
  // leaves the handle in place gives the same key and reuses the picture.
  const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6 %7,%8,%9,%10 %11 %12")
                          .arg(option->rect.width())
                          .arg(option->rect.height())
                          .arg(int(option->state))
                          .arg(int(option->activeSubControls))
                          .arg(int(option->subControls))
                          .arg(int(bar->orientation))
                          .arg(handle.x())
                          .arg(handle.y())
                          .arg(handle.width())
                          .arg(handle.height())
                          .arg(option->palette.cacheKey())
                          .arg(ratio);
  const QPixmap *picture = pictures_.object(key);
  if (!picture) {
    // Sized in device pixels: a 16x200 bar at ratio 1.5 needs 24x300. With the ratio set on the
    // pixmap, painting stays in logical coordinates.
    auto *drawn = new QPixmap(option->rect.size() * ratio);
    drawn->setDevicePixelRatio(ratio);
    drawn->fill(Qt::transparent);
    {
      // The block ends this painter before the pixmap is cached and drawn.
      QPainter p(drawn);
      QStyleOptionSlider at = *bar;
      // The picture has its own origin; the bar's place in the widget is put back by the final
      // drawPixmap.
      at.rect.moveTopLeft(QPoint(0, 0));
      QProxyStyle::drawComplexControl(control, &at, &p, widget);
    }
    ++rendered_;
    // The cache owns the picture from here. Each costs 1 of 64, so this insert may delete older
    // pictures but not the new one, which is still needed below.
    pictures_.insert(key, drawn);
    picture = drawn;
  }
  painter->drawPixmap(option->rect.topLeft(), *picture);
}

} // namespace z48plus
