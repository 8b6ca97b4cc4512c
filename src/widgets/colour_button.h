// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace widgets {

// A coloured push button for panel keypads and selector bars.
//
// It is a QAbstractButton: `clicked()` fires on each press-and-release, and with
// setCheckable(true) it latches (a checked button shows a lit rim), as selector buttons do. The
// caption is the button text; the hint is its tool tip. Instead of a caption the button can show
// an arrow glyph (the keypad's mode keys). Setters do nothing when the value is unchanged.
class TColourButton : public QAbstractButton {
  Q_OBJECT

public:
  enum class Glyph { None, ArrowUp, ArrowDown };

  explicit TColourButton(QWidget *parent = nullptr);
  explicit TColourButton(const QString &caption, QWidget *parent = nullptr);

  QString caption() const { return text(); }
  void setCaption(const QString &caption);

  // Tool tip shown when the pointer rests on the button.
  QString hint() const { return toolTip(); }
  void setHint(const QString &hint);

  // Colour of the key's face (default a steel grey).
  QColor faceColour() const { return face_; }
  void setFaceColour(const QColor &colour);
  // Colour of the caption and the glyph (default white).
  QColor textColour() const { return textColour_; }
  void setTextColour(const QColor &colour);

  // Drawn instead of the caption when not None.
  Glyph glyph() const { return glyph_; }
  void setGlyph(Glyph glyph);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  QColor face_ = QColor(90, 98, 108);
  QColor textColour_ = QColor(255, 255, 255);
  Glyph glyph_ = Glyph::None;
  bool hovered_ = false;
};

} // namespace widgets
