// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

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

} // namespace desktop
