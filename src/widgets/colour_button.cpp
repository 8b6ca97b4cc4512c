// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colour_button.h"

#include "widgets/arrow_glyph.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace widgets {

TColourButton::TColourButton(QWidget *parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

TColourButton::TColourButton(const QString &caption, QWidget *parent) : TColourButton(parent) {
  setText(caption);
}

void TColourButton::setCaption(const QString &caption) {
  if (caption == text())
    return;
  setText(caption); // QAbstractButton repaints and refreshes the geometry itself
}

void TColourButton::setHint(const QString &hint) {
  if (hint == toolTip())
    return;
  setToolTip(hint);
}

void TColourButton::setFaceColour(const QColor &colour) {
  if (colour == face_)
    return;
  face_ = colour;
  update();
}

void TColourButton::setTextColour(const QColor &colour) {
  if (colour == textColour_)
    return;
  textColour_ = colour;
  update();
}

void TColourButton::setGlyph(Glyph glyph) {
  if (glyph == glyph_)
    return;
  glyph_ = glyph;
  update();
}

QSize TColourButton::sizeHint() const {
  const QFontMetrics fm(font());
  return {qMax(60, fm.horizontalAdvance(text()) + 16), qMax(26, fm.height() + 10)};
}

void TColourButton::enterEvent(QEnterEvent *event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void TColourButton::leaveEvent(QEvent *event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void TColourButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);

  const bool down = isDown();
  const bool enabled = isEnabled();
  const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = qMin<qreal>(4.0, height() / 5.0);

  // Recess the key sits in: a dark rim that makes it read as a physical key on a faceplate.
  p.setPen(QPen(QColor(20, 20, 22), 1.0));
  p.setBrush(QColor(20, 20, 22));
  p.drawRoundedRect(outer, radius, radius);

  QColor face = enabled ? face_ : QColor(120, 120, 120);
  if (hovered_ && enabled && !down)
    face = face.lighter(112);

  // Key cap: lit from above, so the top is lighter; pressed, the shading reverses and the cap
  // moves down one pixel into the recess.
  const QRectF cap = outer.adjusted(1.5, 1.5 + (down ? 1.0 : 0.0), -1.5, -1.5);
  QLinearGradient shade(cap.topLeft(), cap.bottomLeft());
  shade.setColorAt(0.0, down ? face.darker(125) : face.lighter(145));
  shade.setColorAt(0.45, face);
  shade.setColorAt(1.0, down ? face.lighter(110) : face.darker(135));
  p.setPen(QPen(face.darker(170), 1.0));
  p.setBrush(shade);
  p.drawRoundedRect(cap, radius - 1, radius - 1);

  if (isChecked()) {
    // A latched selector shows a lit amber rim, visible at a glance across the room.
    p.setPen(QPen(QColor(255, 190, 40), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cap.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  }
  if (hasFocus()) {
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cap.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
  }

  const QColor ink = enabled ? textColour_ : QColor(190, 190, 190);
  const QRectF content = cap.translated(0, down ? 0.5 : 0.0);
  if (glyph_ != Glyph::None) {
    const qreal side = qMin(content.width(), content.height()) * 0.62;
    QRectF box(0, 0, side, side);
    box.moveCenter(content.center());
    p.setPen(QPen(ink.darker(160), 0.8));
    p.setBrush(ink);
    p.drawPolygon(arrowPolygon(box, glyph_ == Glyph::ArrowUp));
    return;
  }
  // Keypad keys are small and their captions fixed: rather than clip a caption, narrow the
  // font first (keeps the height of the neighbouring keys' captions), then shrink it.
  QFont f = font();
  const qreal room = content.width() - 6.0;
  auto fits = [&](const QFont &candidate) {
    return QFontMetricsF(candidate).horizontalAdvance(text()) <= room;
  };
  if (!fits(f)) {
    f.setStretch(QFont::Condensed);
    for (int px = QFontInfo(f).pixelSize(); px > 7 && !fits(f); --px)
      f.setPixelSize(px - 1);
  }
  p.setFont(f);
  // Engraved caption: a dark shadow one pixel below the ink.
  p.setPen(QColor(0, 0, 0, 120));
  p.drawText(content.translated(0, 1), Qt::AlignCenter, text());
  p.setPen(ink);
  p.drawText(content, Qt::AlignCenter, text());
}

} // namespace widgets
