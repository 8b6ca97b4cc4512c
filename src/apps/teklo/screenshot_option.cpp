/*
 * Renders a window to an image together with its open dialogs, and can do so once on a timer
 * before ending the program. The timer set in Arm calls Capture, saves the result and turns
 * success or failure into the exit code.
 */
#include "apps/teklo/screenshot_option.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace teklo {

QPixmap TScreenshotOption::Capture(QWidget *window) {
  QPixmap shot = window->grab();
  QPainter painter(&shot);
  const QRect area = window->frameGeometry();
  for (QWidget *top : QApplication::topLevelWidgets()) {
    if (top == window || !top->isVisible() || !top->isWindow() ||
        !(top->windowType() == Qt::Dialog || top->isModal()))
      continue;
    const QPixmap dialog = top->grab();
    QPoint at = top->frameGeometry().topLeft() - area.topLeft();
    // A dialog wholly outside the window's area would not show in the image, so it is centred
    // instead.
    if (!QRect(at, dialog.size()).intersects(shot.rect()))
      at = QPoint((shot.width() - dialog.width()) / 2, (shot.height() - dialog.height()) / 2);
    painter.fillRect(QRect(at, dialog.size()).adjusted(-1, -1, 1, 1), Qt::darkGray);
    painter.drawPixmap(at, dialog);
  }
  return shot;
}

void TScreenshotOption::Arm(QWidget *window) const {
  // The window may be destroyed before the timer fires; the pointer is then null and the exit code
  // is 1.
  QPointer<QWidget> target(window);
  const QString file = file_;
  QTimer::singleShot(afterMs_, qApp, [target, file] {
    const bool saved = target && Capture(target).save(file);
    // exit() ends every running event loop, a message box's included.
    QCoreApplication::exit(saved ? 0 : 1);
  });
}

} // namespace teklo
