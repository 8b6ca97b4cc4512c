// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws scroll bars as the application's style does, kept as pictures: a list that grows
// several times a second moves its scroll bar's range each time, yet its handle seldom moves by
// a whole pixel, and the style's gradients are the dearest part of such a redraw. A picture is
// drawn again only when what it shows changes (size, state, the handle's place, palette).
//
//   auto *style = new TSteadyScrollBarStyle(window);
//   view->verticalScrollBar()->setStyle(style);

#include <QCache>
#include <QPixmap>
#include <QProxyStyle>
#include <QString>

namespace z48plus {

class TSteadyScrollBarStyle : public QProxyStyle {
  Q_OBJECT

public:
  // A style of the application's kind (the application keeps its own); `owner` ends it.
  explicit TSteadyScrollBarStyle(QObject *owner);

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget = nullptr) const override;

  // Scroll bars drawn by the application's style since the start (the others were copied).
  int Rendered() const { return rendered_; }

private:
  mutable QCache<QString, QPixmap> pictures_{64};
  mutable int rendered_ = 0;
};

} // namespace z48plus
