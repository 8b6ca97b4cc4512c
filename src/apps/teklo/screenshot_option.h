#pragma once

#include <QString>

class QWidget;
class QPixmap;

namespace teklo {

// The --screenshot FILE --after MS option: MS milliseconds after Arm, the window is saved to FILE
// (with any dialog or message box it shows drawn over it) and the program ends, with exit code 0
// when the file was written, 1 otherwise. Works on the offscreen platform, for documentation.
class TScreenshotOption {
public:
  TScreenshotOption(QString file, int afterMs) : file_(std::move(file)), afterMs_(afterMs) {}

  void Arm(QWidget *window) const;

  // The window as shown, its visible dialogs drawn over it where they stand (centred on it when
  // they are off its area).
  static QPixmap Capture(QWidget *window);

private:
  QString file_;
  int afterMs_;
};

} // namespace teklo
