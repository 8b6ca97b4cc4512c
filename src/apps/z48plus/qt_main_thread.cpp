// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/qt_main_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
// Qt's event queue orders the poster's writes before the main thread's reads under its own lock,
// inside libQt6Core, which ThreadSanitizer does not see: told here, at the two ends of the queue.
#define Z48_HANDED_OVER(event) __tsan_release(event)
#define Z48_TAKEN_OVER(event) __tsan_acquire(event)
#else
#define Z48_HANDED_OVER(event) ((void)(event))
#define Z48_TAKEN_OVER(event) ((void)(event))
#endif

namespace z48plus {

namespace {

// One posted closure. Events posted to one receiver are delivered in the order they were posted.
class TClosureEvent : public QEvent {
public:
  explicit TClosureEvent(modbus::TClosure closure)
      : QEvent(Kind()), Closure(std::move(closure)) {}
  static QEvent::Type Kind() {
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
  }
  modbus::TClosure Closure;
};

// Lives on the main thread, a child of the application, and runs what reaches it.
class TClosureRunner : public QObject {
public:
  using QObject::QObject;
  bool event(QEvent *e) override {
    Z48_TAKEN_OVER(e); // before the first read of the event, its type included
    if (e->type() != TClosureEvent::Kind())
      return QObject::event(e);
    if (auto &closure = static_cast<TClosureEvent *>(e)->Closure)
      closure();
    return true;
  }
};

} // namespace

modbus::TPostFunction QtPostFunction() {
  TClosureEvent::Kind(); // registered here, on the main thread, before any poster needs it
  // Lives as long as the application; the link stops posting when it closes, before that.
  QObject *runner = new TClosureRunner(QCoreApplication::instance());
  return [runner](modbus::TClosure closure) {
    auto *event = new TClosureEvent(std::move(closure));
    Z48_HANDED_OVER(event);
    QCoreApplication::postEvent(runner, event);
  };
}

} // namespace z48plus
