// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/lcd/lcd_colour.h"
#include "panel/lcd/lcd_line_model.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <string_view>

namespace widgets {

// One line of a character LCD drawn as a dot matrix: Cols cells of five by eight dots with a gap
// column between cells, lit dots in PixelOn, unlit ones in PixelOff, gaps and margins in
// BackGround. What each dot shows, the font and the size come from the panel's line model; this
// widget only paints it.
//
// Setter rules: Line1Txt and the three colours repaint only when the value changes; Cols (1 to
// 40) and TamDOT (1 to 6) repaint on every set, even of the current value, and ignore values out
// of range. The widget gives itself the model's size: (6 * Cols + 1) * (TamDOT + 1) + 1 by
// 8 * (TamDOT + 1) + 1 pixels. A disabled line shows its background alone.
//
// A repaint caused by a setter happens at once (synchronously, when the line is on screen), not at
// the next event-loop pass, so a caller that writes a line sees it drawn before it goes on.
// Each repaint composes the whole line off-screen and copies it in one blit, so a line rewritten
// every second never flickers. The unlit dots are cached per size and device-pixel ratio; dot
// edges are snapped to device pixels so the matrix stays crisp at any scale factor.
class TLCD : public QWidget {
  Q_OBJECT

public:
  explicit TLCD(QWidget *parent = nullptr);

  // The text shown: 8-bit character codes, one cell each (codes without a glyph show blank).
  const std::string &Line1Txt() const { return model_.Line1Txt(); }
  void setLine1Txt(std::string_view text);

  int Cols() const { return model_.Cols(); }
  void setCols(int cols);
  int TamDOT() const { return model_.TamDOT(); }
  void setTamDOT(int tamDot);

  // Colours in the stored layout: red in the low byte, then green, then blue.
  panel::TColor BackGround() const { return model_.BackGround(); }
  void setBackGround(panel::TColor colour);
  panel::TColor PixelOn() const { return model_.PixelOn(); }
  void setPixelOn(panel::TColor colour);
  panel::TColor PixelOff() const { return model_.PixelOff(); }
  void setPixelOff(panel::TColor colour);

  // The line model behind the widget (read-only), for callers that need what the dots show.
  const panel::TLcdLineModel &model() const { return model_; }

  // Returns the colour value as a QColor.
  static QColor toQColor(panel::TColor colour);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void applySize();
  void invalidateUnlit();
  void rebuildUnlitLayer(qreal dpr);

  panel::TLcdLineModel model_;
  // Background with every unlit dot: what the line looks like with no text. Keyed by the device
  // pixel ratio it was built for; the size follows Cols and TamDOT, which invalidate it.
  QImage unlit_;
  qreal unlitDpr_ = 0.0;
  bool unlitValid_ = false;
};

} // namespace widgets
