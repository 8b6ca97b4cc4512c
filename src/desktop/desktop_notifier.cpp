// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QVariantMap>

namespace desktop {

namespace {
// Sends desktop notifications over the session bus and reports clicks on them. Show issues an
// asynchronous Notify call, and the id in the reply is stored in shown_ with the caller's tag. The
// constructor subscribes to two signals that use this map: ActionInvoked looks up the tag for
// OnClicked, and NotificationClosed drops the entry.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

TDesktopNotifier::TDesktopNotifier(QObject *parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  // SLOT() resolves the slots by their text at run time, so a changed slot signature must be
  // changed here too.
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(ActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(NotificationClosed(uint, uint)));
}

bool TDesktopNotifier::Available() const {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface())
    return false;
  if (bus.interface()->isServiceRegistered(kService))
    return true;
  // A notification daemon is often started by the bus at its first call.
  const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kService);
}

void TDesktopNotifier::Show(const QString &title, const QString &body, bool urgent, int tag) {
  if (!Available())
    return;
  // The service checks argument types, so the casts matter: uint(0) replaces no earlier
  // notification, int(-1) leaves the expiry time to the service.
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("Notify"));
  QVariantMap hints;
  // The urgency hint has to travel as a D-Bus byte, hence uchar; a plain int would be sent as
  // another type.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(urgent ? 2 : 1));
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("z48plus"));
  // The default action is what a click on the notification does.
  call << QStringLiteral("Z48Plus") << uint(0) << QStringLiteral("z48plus") << title << body
       << QStringList{QStringLiteral("default"), tr("Mostrar")} << hints << int(-1);
  // The id is known only once the reply arrives, so the lambda keeps the tag until then.
  auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, tag](QDBusPendingCallWatcher *w) {
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isValid())
              shown_[reply.value()] = tag;
            // Deletion is deferred because the watcher is still emitting its signal here.
            w->deleteLater();
          });
}

void TDesktopNotifier::ActionInvoked(uint id, const QString &action) {
  // Ids absent from the map, such as those of other programs, are ignored.
  const auto it = shown_.find(id);
  if (it == shown_.end() || action != QLatin1String("default"))
    return;
  if (OnClicked)
    OnClicked(it->second);
}

void TDesktopNotifier::NotificationClosed(uint id, uint reason) {
  (void)reason;
  // Without this the map would gain an entry per notification; erasing an unknown id does nothing.
  shown_.erase(id);
}

} // namespace desktop
