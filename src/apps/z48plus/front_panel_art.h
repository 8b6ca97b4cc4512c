// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the front-panel replica, drawn as vectors so they stay sharp at any scale
// factor: the controller's faceplate behind the LCD, LEDs and keys, the one-line diagram
// behind the status LEDs, and the program's icon.

#include <QIcon>
#include <QWidget>

class QPainter;

namespace z48plus {

// Design sizes; the painters scale to the box they are given.
inline constexpr int kFaceplateWidth = 789;
inline constexpr int kFaceplateHeight = 173;
inline constexpr int kStatusPlateWidth = 80;
inline constexpr int kStatusPlateHeight = 100;

// Where the LCD bezel and the status column sit in the faceplate (the monitoring panel places
// the faceplate at 4,3, so the LCD at 131,55 of the panel is at 127,52 here).
void PaintFaceplate(QPainter &painter, const QRectF &box);
// Mains, its contactor, the load, the generator's contactor and the generator, top to bottom,
// beside the four status LEDs.
void PaintStatusPlate(QPainter &painter, const QRectF &box);
// Returns the window icon: a small LCD over a meter.
QIcon ProgramIcon();

// A widget that shows one of the pictures stretched to its size.
class TPicture : public QWidget {
  Q_OBJECT

public:
  using TPainter = void (*)(QPainter &, const QRectF &);
  TPicture(TPainter painter, QWidget *parent);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  TPainter painter_;
};

} // namespace z48plus
