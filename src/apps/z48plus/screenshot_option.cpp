/*
 * Takes one delayed picture of a window and ends the program with the result as its exit code. Arm
 * only starts a timer, so nothing happens until the event loop runs. The timer's callback then
 * calls Capture, saves, closes the window and leaves the loop.
 */
#include "apps/z48plus/screenshot_option.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace z48plus {

QPixmap TScreenshotOption::Capture(QWidget *window) {
  QPixmap shot = window->grab();
  QPainter painter(&shot);
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  for (QWidget *top : QApplication::topLevelWidgets()) {
    // Only visible modal windows are painted in; a modeless one is left out.
    if (top == window || !top->isVisible() || !top->isWindow() || !top->isModal())
      continue;
    const QPixmap dialog = top->grab();
    QPoint at = top->mapToGlobal(QPoint(0, 0)) - origin;
    if (!QRect(at, dialog.size() / dialog.devicePixelRatio()).intersects(window->rect()))
      at = QPoint((window->width() - dialog.width()) / 2, (window->height() - dialog.height()) / 2);
    painter.fillRect(QRect(at, dialog.size()).adjusted(-1, -1, 1, 1), Qt::darkGray);
    painter.drawPixmap(at, dialog);
  }
  return shot;
}

void TScreenshotOption::Arm(QWidget *window) const {
  // Becomes null if the window is destroyed before the timer fires; then nothing is saved and the
  // exit code is 1.
  QPointer<QWidget> target(window);
  const QString file = file_;
  QTimer::singleShot(afterMs_, qApp, [target, file] {
    const bool saved = target && Capture(target).save(file, "PNG");
    if (target)
      target->close();
    // exit() also ends a modal dialog's or message box's loop that may be running.
    QCoreApplication::exit(saved ? 0 : 1);
  });
}

} // namespace z48plus
