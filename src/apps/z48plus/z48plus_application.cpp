// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/z48plus_application.h"

#include <QWidget>

#include "apps/z48plus/message_boxes.h"

namespace z48plus {

TZ48PlusApplication::TZ48PlusApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TZ48PlusApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowErrorBox(activeWindow(), ErrorMessage(std::current_exception()));
    return false;
  }
}

} // namespace z48plus
