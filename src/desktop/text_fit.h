// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace desktop {

// For every label, check box, radio button, push button, group box title and item of a fixed
// combo-box list
// under `root` whose text does not fit its control at the control's font (measured with
// QFontMetrics against the room the style leaves for text), gives that control the largest
// smaller size of its font at which the text fits (not below 6 points). Positions and sizes stay
// as laid out; controls whose texts fit keep their font. An editable combo box scrolls its text
// and is left alone. Returns how many controls were changed.
int FitTextsToControls(QWidget *root);

// The same for one control (after its text changed); true when its font was changed.
bool FitTextToControl(QWidget *control);

// Whether the control's text fits its room at its present font, by the measure above; true for
// a control that shows no text of this kind.
bool TextFitsControl(QWidget *control);

// Lays out `root` and every widget under it at their present sizes now, rather than at the
// next pass of the event loop: after texts changed, so that they are measured where they sit.
void LayOutNow(QWidget *root);

// The fonts a window's controls were designed with, for a window that retranslates itself: a
// font shrunk for a longer text of one language must come back when the next language's text
// fits again. Remember once the window is built (before the first fit); RestoreAndFit after each
// change of texts puts the designed fonts back, lays out (LayOutNow) and fits the new texts
// (FitTextsToControls). Restore alone is for a window that resizes itself in between.
class TDesignedFonts {
public:
  void Remember(QWidget *root);
  void Restore() const;
  int RestoreAndFit(QWidget *root) const;

private:
  // A control whose font was inherited keeps an empty font here: set back, it inherits again.
  std::vector<std::pair<QPointer<QWidget>, QFont>> fonts_;
};

} // namespace desktop
