// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;
class QPixmap;

namespace desktop {

// The --screenshot FILE --after MS option: MS milliseconds after Arm the window is saved to FILE
// as PNG (under a drawn title bar, with any dialog or message box it shows drawn over its lower
// edge), then closed the normal way (so a program stores its settings as on any close), and the
// program ends: exit code 0 when the file was written, 1 otherwise. Works on the offscreen
// platform, for documentation.
class TScreenshotOption {
public:
  TScreenshotOption(QString file, int afterMs) : file_(std::move(file)), afterMs_(afterMs) {}

  void Arm(QWidget *window) const;

  // Height of the title bar drawn above each window: the offscreen platform has no window frame,
  // and the caption carries information (an image file and its size, say).
  static constexpr int TitleBarHeight = 24;

  // Returns the window as shown under a title bar with its caption, with its visible dialogs
  // (each under its own title bar) overlapping its lower edge; the picture grows to hold them.
  static QPixmap Capture(QWidget *window);

private:
  QString file_;
  int afterMs_;
};

} // namespace desktop
