// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/link_label.h"

#include <QMouseEvent>

namespace desktop {

// Dresses a plain label as a link with its own palette, font and cursor, and runs the stored
// callback when the left button is released inside it.
TLinkLabel::TLinkLabel(const QString &text, const QString &hint, std::function<void()> onClick,
                       QWidget *parent)
    : QLabel(text, parent), onClick_(std::move(onClick)) {
  setToolTip(hint);
  setCursor(Qt::PointingHandCursor);
  QPalette blue = palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  setPalette(blue);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event) {
  QLabel::mouseReleaseEvent(event);
  // Qt sends the release to the widget that got the press, even with the pointer elsewhere, so
  // dragging off the link before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    onClick_();
}

} // namespace desktop
