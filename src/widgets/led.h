// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace widgets {

// A round indicator lamp of 11 by 11 pixels with an optional caption to its right.
//
// The lamp shows the lit colour while on and the dark colour while off. With a flash rate above
// zero an LED that is on blinks: lit for half of each period, dark for the other half, starting
// lit at the moment it is switched on. An LED that is off never blinks.
//
// Setters do nothing when the value is unchanged. The widget takes its preferred size from the
// lamp and the caption (sizeHint); callers normally place it with setGeometry or move().
class TLed : public QWidget {
  Q_OBJECT

public:
  // Side of the lamp in pixels.
  static constexpr int kLampSize = 11;
  // The lit colour an LED has unless told otherwise (a bright lime).
  static const QColor kDefaultLitColour;
  // The dark colour an LED has unless told otherwise (green).
  static const QColor kDefaultDarkColour;

  explicit TLed(QWidget *parent = nullptr);
  // Convenience: caption and colours in one go.
  TLed(const QString &caption, const QColor &lit, const QColor &dark, QWidget *parent = nullptr);

  // Text drawn to the right of the lamp; empty means a bare lamp.
  QString caption() const { return caption_; }
  void setCaption(const QString &caption);

  QColor litColour() const { return lit_; }
  void setLitColour(const QColor &colour);
  QColor darkColour() const { return dark_; }
  void setDarkColour(const QColor &colour);
  // Colour of the caption text (default: the palette's window text).
  QColor captionColour() const { return captionColour_; }
  void setCaptionColour(const QColor &colour);

  bool isOn() const { return on_; }
  void setOn(bool on);

  // Blinks per second while on; 0 (the default) means a steady lamp. Negative values count as 0.
  double flashRate() const { return flashRate_; }
  void setFlashRate(double hz);

  // Whether the lamp shows its lit colour right now (on, and not in the dark half of a blink).
  bool lampLit() const { return on_ && flashPhaseLit_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void flashTick();
  void restartFlashing();

  QString caption_;
  QColor lit_ = kDefaultLitColour;
  QColor dark_ = kDefaultDarkColour;
  QColor captionColour_;
  bool on_ = false;
  double flashRate_ = 0.0;
  bool flashPhaseLit_ = true;
  QTimer flashTimer_;
};

} // namespace widgets
