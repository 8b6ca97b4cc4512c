// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace widgets {

// A horizontal progress bar with its reading printed in the middle, e.g. "42.7%".
//
// The filled part grows from the left in proportion to (value - minimum) / (maximum - minimum);
// values outside the range fill nothing or everything. The reading is the value formatted with
// the number picture (see formatPicture: "##0.0" gives one decimal) followed by the suffix. The
// text is drawn in the text colour over the empty part and in black or white over the filled part,
// whichever contrasts with the fill, so it stays legible whatever the colours.
//
// Setters do nothing when the value is unchanged.
class TBar : public QWidget {
  Q_OBJECT

public:
  explicit TBar(QWidget *parent = nullptr);

  double minimum() const { return min_; }
  double maximum() const { return max_; }
  // Sets both ends; a maximum below the minimum is raised to it.
  void setRange(double minimum, double maximum);

  double value() const { return value_; }
  void setValue(double value);

  // Number picture of the reading (default "##0.0").
  QString numberFormat() const { return format_; }
  void setNumberFormat(const QString &picture);

  // Unit written right after the number (default empty), e.g. "%".
  QString suffix() const { return suffix_; }
  void setSuffix(const QString &suffix);

  // Whether the reading is printed (default true).
  bool showText() const { return showText_; }
  void setShowText(bool show);

  // Colour of the filled part (default aqua).
  QColor barColour() const { return barColour_; }
  void setBarColour(const QColor &colour);
  // Colour of the empty part (default black).
  QColor backgroundColour() const { return background_; }
  void setBackgroundColour(const QColor &colour);
  // Colour of the reading over the empty part (default white).
  QColor textColour() const { return textColour_; }
  void setTextColour(const QColor &colour);

  // The reading as printed, e.g. "42.7%".
  QString text() const;

  // Width in pixels of the filled part of a trough `troughWidth` wide; pure, for layout and tests.
  static int fillWidth(double value, double minimum, double maximum, int troughWidth);

  QSize sizeHint() const override { return {200, 21}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  double min_ = 0.0;
  double max_ = 100.0;
  double value_ = 0.0;
  QString format_ = QStringLiteral("##0.0");
  QString suffix_;
  bool showText_ = true;
  QColor barColour_ = QColor(0, 255, 255);
  QColor background_ = QColor(0, 0, 0);
  QColor textColour_ = QColor(255, 255, 255);
};

} // namespace widgets
