// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screenshot_option.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace desktop {

namespace {

// A window's contents under a plain title bar showing its caption.
QPixmap Framed(QWidget *window) {
  const QPixmap contents = window->grab();
  const int bar = TScreenshotOption::TitleBarHeight;
  QPixmap framed(contents.width(), contents.height() + bar);
  framed.fill(QColor(60, 63, 68));
  QPainter painter(&framed);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(8, 0, contents.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
                   window->windowTitle());
  painter.drawPixmap(0, bar, contents);
  return framed;
}

} // namespace

QPixmap TScreenshotOption::Capture(QWidget *window) {
  const QPixmap main = Framed(window);
  std::vector<QPixmap> dialogs;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (top != window && top->isVisible() && top->isWindow() &&
        (top->windowType() == Qt::Dialog || top->isModal()))
      dialogs.push_back(Framed(top));
  // Dialogs cascade from the window's lower edge, so its indicators stay in view beside the
  // message; the picture grows to hold them.
  constexpr int Overlap = 36, Step = 24, Margin = 16;
  const int firstTop = main.height() - Overlap;
  QSize size = main.size();
  int top = firstTop;
  for (const QPixmap &dialog : dialogs) {
    size = size.expandedTo(QSize(dialog.width() + 2 * Margin, top + dialog.height() + Margin));
    top += Step;
  }
  QPixmap shot(size);
  shot.fill(QColor(200, 204, 208)); // the desktop around the window
  QPainter painter(&shot);
  painter.drawPixmap((size.width() - main.width()) / 2, 0, main);
  top = firstTop;
  for (const QPixmap &dialog : dialogs) {
    const QPoint at((size.width() - dialog.width()) / 2, top);
    painter.fillRect(QRect(at, dialog.size()).adjusted(-1, -1, 1, 1), Qt::black);
    painter.drawPixmap(at, dialog);
    top += Step;
  }
  return shot;
}

void TScreenshotOption::Arm(QWidget *window) const {
  QPointer<QWidget> target(window);
  const QString file = file_;
  QTimer::singleShot(afterMs_, qApp, [target, file] {
    const int code = target && Capture(target).save(file, "PNG") ? 0 : 1;
    // exit() ends the loops running now, a message box's included; but the code after that box
    // may open another dialog (the port setup after a refused port), and so may the close below
    // (an error box when the settings cannot be stored), so keep ending loops until the program
    // is out of all of them.
    auto *keepEnding = new QTimer(qApp);
    QObject::connect(keepEnding, &QTimer::timeout, qApp, [code] { QCoreApplication::exit(code); });
    keepEnding->start(0);
    if (target)
      target->close(); // the normal way, which stores the settings
    QCoreApplication::exit(code);
  });
}

} // namespace desktop
