#pragma once

#include <QString>

class QWidget;
class QPixmap;

namespace z48plus {

// The --screenshot FILE --after MS option: MS milliseconds after Arm the window is saved to FILE
// as PNG (with any dialog or message box it shows drawn over it), then closed the normal way,
// which stores the settings, and the program ends: exit code 0 when the file was written, 1
// otherwise. Works on the offscreen platform.
class TScreenshotOption {
public:
  TScreenshotOption(QString file, int afterMs) : file_(std::move(file)), afterMs_(afterMs) {}

  void Arm(QWidget *window) const;

  // Returns the window as shown, its visible dialogs drawn over it (centred on it when they lie
  // off its area).
  static QPixmap Capture(QWidget *window);

private:
  QString file_;
  int afterMs_;
};

} // namespace z48plus
