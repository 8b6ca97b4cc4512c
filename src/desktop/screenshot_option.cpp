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
  QSize size = main.size();
  int y = main.height() - Overlap;
  std::vector<QPoint> places;
  for (const QPixmap &dialog : dialogs) {
    size = size.expandedTo(QSize(dialog.width() + 2 * Margin, y + dialog.height() + Margin));
    places.emplace_back(0, y);
    y += Step;
  }
  QPixmap shot(size);
  shot.fill(QColor(200, 204, 208)); // the desktop around the window
  QPainter painter(&shot);
  painter.drawPixmap((size.width() - main.width()) / 2, 0, main);
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    const QPoint at((size.width() - dialogs[i].width()) / 2, places[i].y());
    painter.fillRect(QRect(at, dialogs[i].size()).adjusted(-1, -1, 1, 1), Qt::black);
    painter.drawPixmap(at, dialogs[i]);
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
