// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes: the plain message (no icon, one OK) and the default error box
// that shows an exception's message while the program goes on.

#include <QString>

class QWidget;

namespace z48plus {

// The application's title: the caption of the program's message boxes and the name of its
// desktop entry (never appended to the window captions).
inline constexpr const char *kApplicationTitle = "Z48Plus Vorozu Dodarud";
QString ApplicationTitle();

// A message box with no icon and one OK button, titled with the application's title; a
// non-empty `detail` goes to the box's detail text (the system's reason behind the message).
void ShowPlainMessage(QWidget *parent, const QString &text, const QString &detail = {});

// The default error box: an error icon, the message and one OK button; a non-empty `detail`
// goes to the box's detail text.
void ShowErrorBox(QWidget *parent, const QString &message, const QString &detail = {});

} // namespace z48plus
