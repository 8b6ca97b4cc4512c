// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QColor>

namespace widgets {

// An illuminated rocker switch: a paddle in a bezel with a lamp window in its upper half that
// glows (lime by default) while the switch is on.
//
// A click, or Space while focused, flips it. statusChanged(on) is emitted after every change of
// state, whether the operator flipped it or the program called setOn(); setOn() with the current
// state emits nothing.
class TRockerSwitch : public QAbstractButton {
  Q_OBJECT

public:
  static const QColor kDefaultLampColour;

  explicit TRockerSwitch(QWidget *parent = nullptr);

  bool isOn() const { return isChecked(); }
  // Switches on or off; emits statusChanged when the state changes.
  void setOn(bool on) { setChecked(on); }

  // Colour of the lamp when lit (default lime); the unlit lamp is a dark shade of it.
  QColor lampColour() const { return lamp_; }
  void setLampColour(const QColor &colour);

  QSize sizeHint() const override { return {53, 63}; }

signals:
  void statusChanged(bool on);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor lamp_ = kDefaultLampColour;
};

} // namespace widgets
