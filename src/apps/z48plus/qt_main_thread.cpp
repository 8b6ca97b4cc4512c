// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/qt_main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace z48plus {

modbus::TPostFunction QtPostFunction() {
  return [](modbus::TClosure closure) {
    // Queued calls to one receiver are delivered in the order they were posted.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(closure),
                              Qt::QueuedConnection);
  };
}

} // namespace z48plus
