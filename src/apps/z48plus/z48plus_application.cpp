// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/z48plus_application.h"

#include <QWidget>

#include "apps/z48plus/message_boxes.h"
#include "modbus/modbus_connection.h"

namespace z48plus {

TZ48PlusApplication::TZ48PlusApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TZ48PlusApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowErrorBox(activeWindow(),
                 QString::fromStdString(modbus::ExceptionMessage(std::current_exception())));
    return false;
  }
}

} // namespace z48plus

namespace z48plus {

void SetApplicationIdentity() {
  QApplication::setOrganizationName(QStringLiteral("QOR"));
  QApplication::setApplicationName(QStringLiteral("Z48Plus"));
  // Lets the desktop match the window to its menu entry (taskbar icon and name).
  QGuiApplication::setDesktopFileName(QStringLiteral("z48plus"));
}

} // namespace z48plus
