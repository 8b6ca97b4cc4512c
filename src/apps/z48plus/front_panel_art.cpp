// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/front_panel_art.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace z48plus {

namespace {

// Draws the replica's faceplate, the one-line diagram and the program icon with QPainter calls in
// fixed design units. Each painter maps its design size onto the box it is given, so the
// coordinates below never depend on the widget's size. Later shapes cover earlier ones, which
// makes the order of the drawing calls part of the picture. TPicture puts either plate on screen
// by calling its painter function with the widget's whole rectangle.
const QColor kSilk(201, 209, 218);   // silk-screen print
const QColor kLegend(141, 150, 160); // small section legends
const QColor kAccent(224, 138, 30);  // the maker's orange
const QColor kRecess(42, 46, 52);    // recessed areas of the face
const QColor kRecessEdge(24, 26, 29);

// Sizes are in design units and rounded to whole ones before the painter scales them: 7.5 becomes
// 8 and 5.5 becomes 6. The lower bound of 1 is there because Qt refuses a pixel size of zero or
// less. Hinting is off so that letter shapes are not bent to the pixel grid at each scale.
QFont Font(double pixelSize, bool bold = false, double spacing = 0) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The point is the left end of the text's baseline, not its top corner. Font and pen stay changed
// for the caller.
void Legend(QPainter &p, double x, double y, const QString &text, const QColor &colour = kLegend,
            double size = 7.5) {
  p.setFont(Font(size, false, 1.4));
  p.setPen(colour);
  p.drawText(QPointF(x, y), text);
}

void Recess(QPainter &p, const QRectF &r, double radius = 4) {
  p.setPen(QPen(kRecessEdge, 1));
  p.setBrush(kRecess);
  p.drawRoundedRect(r, radius, radius);
  // A lit lower edge makes the area read as sunk into the face.
  p.setPen(QPen(QColor(255, 255, 255, 22), 1));
  // Shortened by the radius at both ends, so the light line stays off the rounded corners.
  p.drawLine(r.bottomLeft() + QPointF(radius, 0.5), r.bottomRight() + QPointF(-radius, 0.5));
}

void Screw(QPainter &p, QPointF c) {
  p.setPen(QPen(QColor(107, 115, 126), 0.8));
  p.setBrush(QColor(28, 31, 35));
  p.drawEllipse(c, 4, 4);
  p.setPen(QPen(QColor(138, 146, 156), 1));
  p.drawLine(c + QPointF(-2.5, -1), c + QPointF(2.5, 1));
}

} // namespace

// The legends are the program's print, not the controller's firmware texts: they follow the
// language (a widget repaints by itself when the language changes).
void PaintFaceplate(QPainter &p, const QRectF &box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The move comes before the scaling, so it counts in the caller's units. Width and height scale
  // separately: a box of 1578 by 173 doubles x only and stretches the picture.
  p.translate(box.topLeft());
  p.scale(box.width() / kFaceplateWidth, box.height() / kFaceplateHeight);

  QLinearGradient face(0, 0, 0, kFaceplateHeight);
  face.setColorAt(0.0, QColor(74, 81, 91));
  face.setColorAt(0.06, QColor(59, 65, 73));
  face.setColorAt(1.0, QColor(38, 42, 48));
  p.setPen(QPen(QColor(16, 18, 20), 1));
  p.setBrush(face);
  // With a pen one unit wide, the half-unit inset makes the outline cover whole pixels at scale 1
  // and keeps it inside the box.
  p.drawRoundedRect(QRectF(0.5, 0.5, kFaceplateWidth - 1, kFaceplateHeight - 1), 7, 7);
  p.setPen(QPen(QColor(89, 97, 108, 140), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3.5, 3.5, kFaceplateWidth - 7, kFaceplateHeight - 7), 5, 5);
  // Fine horizontal grain of a brushed face.
  for (int y = 6; y < kFaceplateHeight - 6; y += 3) {
    // Steps of 3 from 6 make y alternate between even and odd (6, 9, 12), so faint and slightly
    // stronger lines take turns.
    p.setPen(QPen(QColor(255, 255, 255, (y % 2) ? 6 : 3), 1));
    p.drawLine(QPointF(6, y + 0.5), QPointF(kFaceplateWidth - 6, y + 0.5));
  }
  for (QPointF c : {QPointF(12, 12), QPointF(777, 12), QPointF(12, 161), QPointF(777, 161)})
    Screw(p, c);

  // Brand.
  p.fillRect(QRectF(127, 13, 4, 26), kAccent);
  p.setFont(Font(21, true, 1));
  p.setPen(QColor(238, 241, 244));
  p.drawText(QPointF(137, 35), QStringLiteral("Z48"));
  // Measured in the same font as the drawn text, so that the second word starts where the first
  // ends in either scale; change both fonts together.
  const double z48 = QFontMetricsF(Font(21, true, 1)).horizontalAdvance(QStringLiteral("Z48"));
  p.setPen(kAccent);
  p.drawText(QPointF(137 + z48, 35), QStringLiteral("Plus"));
  Legend(p, 250, 24, QCoreApplication::translate("Faceplate", "CONTROLADOR DE GRUPO GERADOR"),
         QColor(170, 179, 189), 8.5);
  Legend(p, 250, 36, QStringLiteral("RS-485 · MODBUS RTU"), QColor(127, 136, 147), 7.5);

  // LCD bezel around the display (display at 127,52, 371 by 64).
  QLinearGradient bezel(0, 44, 0, 124);
  bezel.setColorAt(0, QColor(21, 23, 26));
  bezel.setColorAt(1, QColor(48, 53, 60));
  p.setPen(QPen(QColor(13, 14, 16), 1));
  p.setBrush(bezel);
  p.drawRoundedRect(QRectF(119.5, 44.5, 387, 79), 5, 5);

  // Status column, mode column, connection area.
  Recess(p, QRectF(25.5, 40.5, 92, 112));
  Legend(p, 31, 35, QCoreApplication::translate("Faceplate", "ESTADO"));
  Recess(p, QRectF(507.5, 48.5, 90, 72));
  Legend(p, 511, 44, QCoreApplication::translate("Faceplate", "MODO"));
  Recess(p, QRectF(680.5, 36.5, 98, 124), 5);
  Legend(p, 686, 31, QCoreApplication::translate("Faceplate", "CONEXÃO"));

  // Keypad legends under the keys.
  p.setPen(QPen(QColor(89, 97, 108, 150), 1));
  p.drawLine(QPointF(127, 153.5), QPointF(531, 153.5));
  p.drawLine(QPointF(535, 153.5), QPointF(663, 153.5));
  Legend(p, 127, 164, QCoreApplication::translate("Faceplate", "COMANDO"));
  Legend(p, 535, 164, QCoreApplication::translate("Faceplate", "PÁGINAS"));
  p.restore();
}

void PaintStatusPlate(QPainter &p, const QRectF &box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.translate(box.topLeft());
  p.scale(box.width() / kStatusPlateWidth, box.height() / kStatusPlateHeight);

  p.setPen(QPen(QColor(18, 20, 22), 1));
  p.setBrush(QColor(46, 51, 58));
  p.drawRoundedRect(QRectF(0.5, 0.5, 79, 99), 3, 3);

  QPen line(kSilk, 1.3);
  line.setCapStyle(Qt::RoundCap);
  p.setPen(line);
  // Without this the plate's brush would fill the circles and the open paths below.
  p.setBrush(Qt::NoBrush);
  // Mains source with its sine.
  p.drawEllipse(QPointF(40, 11.5), 6.5, 6.5);
  QPainterPath sine;
  sine.moveTo(35.5, 11.5);
  // y grows downwards, so the first half, with its control points at 7.5, bulges up from the axis
  // at 11.5 and the second bulges down; they meet at the circle's centre.
  sine.cubicTo(37, 7.5, 39, 7.5, 40, 11.5);
  sine.cubicTo(41, 15.5, 43, 15.5, 44.5, 11.5);
  p.drawPath(sine);
  p.drawLine(QPointF(40, 18), QPointF(40, 28));
  // Contactors: two plates each.
  for (double top : {28.0, 61.0}) {
    // The tops 28 and 61 put the plates at 28 and 39, and at 61 and 72. The connecting lines below
    // start and end on these numbers, and the load branches off at 50, halfway between 39 and 61.
    p.drawLine(QPointF(34, top), QPointF(46, top));
    p.drawLine(QPointF(34, top + 11), QPointF(46, top + 11));
    p.fillRect(QRectF(36, top + 3, 8, 5), QColor(154, 163, 173));
  }
  p.drawLine(QPointF(40, 39), QPointF(40, 61));
  p.drawLine(QPointF(40, 72), QPointF(40, 82));
  // Load bus.
  p.drawLine(QPointF(40, 50), QPointF(70, 50));
  QPainterPath arrow;
  arrow.moveTo(66, 46.5);
  arrow.lineTo(71, 50);
  arrow.lineTo(66, 53.5);
  p.drawPath(arrow);
  // Generator.
  p.drawEllipse(QPointF(40, 89), 6.5, 6.5);

  p.setPen(kSilk);
  p.setFont(Font(8, true));
  // The rectangle is the generator circle's bounding box (centre 40,89, radius 6.5), which centres
  // the letter in it.
  p.drawText(QRectF(33.5, 82.5, 13, 13), Qt::AlignCenter, QStringLiteral("G"));
  p.setFont(Font(6.5));
  p.drawText(QPointF(49, 14), QCoreApplication::translate("Faceplate", "REDE"));
  p.drawText(QPointF(49, 91.5), QCoreApplication::translate("Faceplate", "GER."));
  p.setFont(Font(5.5));
  p.drawText(QPointF(48, 46.5), QCoreApplication::translate("Faceplate", "CARGA"));
  p.restore();
}

// Draws the same 64-unit design afresh for each side length, at a scale from 0.25 for 16 pixels to
// 2 for 128, instead of shrinking one large picture.
QIcon ProgramIcon() {
  QIcon icon;
  for (int side : {16, 32, 48, 64, 128}) {
    QPixmap pixmap(side, side);
    // A new QPixmap holds undefined pixels; this also leaves the corners outside the rounded
    // square clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 64.0, side / 64.0);
    p.setPen(QPen(QColor(21, 24, 27), 2));
    p.setBrush(QColor(47, 53, 61));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(9, 10, 46, 20), 3, 3);
    p.setBrush(QColor(0, 255, 255));
    // The test leaves a gap wherever col + row is a multiple of 4, such as (0,0), (4,0) and (3,1),
    // so 23 of the 30 dots are lit and the gaps run diagonally like text.
    for (int col = 0; col < 10; ++col)
      for (int row = 0; row < 3; ++row)
        if ((col * 7 + row * 3) % 4 != 0)
          p.drawRect(QRectF(12 + col * 4, 13 + row * 5, 3, 3.5));
    p.setPen(QPen(QColor(216, 221, 226), 2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half of a circle around 32,54, the point where the needle starts.
    p.drawArc(QRectF(12, 34, 40, 40), 0, 180 * 16);
    p.setPen(QPen(QColor(255, 128, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 54), QPointF(44, 41));
    p.setPen(QPen(QColor(216, 221, 226), 1));
    p.setBrush(QColor(26, 29, 33));
    // Drawn last to cover the needle's root.
    p.drawEllipse(QPointF(32, 54), 3.5, 3.5);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// The painter is called unchecked on every repaint, so it must not be null. Mouse events pass
// through the picture, which is only a backdrop.
TPicture::TPicture(TPainter painter, QWidget *parent) : QWidget(parent), painter_(painter) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TPicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  painter_(p, QRectF(rect()));
}

} // namespace z48plus
