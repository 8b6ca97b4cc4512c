// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace widgets {

// A 180-degree analog panel meter: a needle over an arc scale from 0 (left) to the full scale
// (right), major steps labelled in whole numbers and minor sub-steps between them, the unit in the
// dial and two name lines under the pivot. It prints no numeric reading. A value beyond the full
// scale pins the needle on its stop and lights the overflow mark; a negative value rests it at 0.
//
// The meter only shows the value it is given; any slewing toward a target is the caller's. Setters
// do nothing when the value is unchanged, so setting the same value every tick costs nothing.
// Drawn in a 194 by 147 design space scaled to the widget; the dial face is cached.
class TMeter180 : public QWidget {
  Q_OBJECT

public:
  static const QColor kDefaultNeedleColour;

  explicit TMeter180(QWidget *parent = nullptr);

  // Widget-pixel area of the unit text: one no needle position reaches.
  QRect unitRect() const;

  double value() const { return value_; }
  void setValue(double value);

  // Value at the right end of the scale; not positive means no scale marks and the needle at 0.
  double fullScale() const { return fullScale_; }
  void setFullScale(double fullScale);
  // Number of labelled steps from 0 to full scale (at least 1).
  int steps() const { return steps_; }
  void setSteps(int steps);
  // Number of parts each step is divided into by minor marks (at least 1).
  int subSteps() const { return subSteps_; }
  void setSubSteps(int subSteps);

  QString unit() const { return unit_; }
  void setUnit(const QString &unit);
  QString nameLine1() const { return name1_; }
  void setNameLine1(const QString &text);
  QString nameLine2() const { return name2_; }
  void setNameLine2(const QString &text);

  QColor needleColour() const { return needle_; }
  void setNeedleColour(const QColor &colour);

  // Whether the overflow mark is lit (the value lies beyond the full scale).
  bool overflowShown() const;

  QSize sizeHint() const override { return {194, 147}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void invalidateFace();
  void paintFace(QPainter &p) const;
  void paintNeedle(QPainter &p) const;
  void paintOverflowMark(QPainter &p) const;
  // Widget-pixel areas touched by the needle at `value` and by the overflow mark.
  QRect needleRect(double value) const;
  QRect overflowRect() const;
  QRect toWidget(const QRectF &design) const;

  double value_ = 0.0;
  double fullScale_ = 100.0;
  int steps_ = 5;
  int subSteps_ = 5;
  QString unit_;
  QString name1_;
  QString name2_;
  QColor needle_ = kDefaultNeedleColour;

  // Face cache: everything but the needle and the overflow mark. Rebuilt when its look changes
  // or when the widget's size or device-pixel ratio no longer match.
  QPixmap face_;
  bool faceValid_ = false;
};

} // namespace widgets
