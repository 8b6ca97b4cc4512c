// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications). Without a session bus or a service nothing is shown and
// nothing fails: the panel goes on as before. A click on a notification (its default action)
// is handed back with the number the caller gave it.

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace desktop {

class TDesktopNotifier : public QObject {
  Q_OBJECT

public:
  explicit TDesktopNotifier(QObject *parent = nullptr);

  // Whether a notification service runs (or can be started) on the session bus.
  bool Available() const;
  // Shows `title` and `body`; `tag` comes back through OnClicked.
  void Show(const QString &title, const QString &body, bool urgent, int tag);

  std::function<void(int tag)> OnClicked;

private slots:
  void ActionInvoked(uint id, const QString &action);
  void NotificationClosed(uint id, uint reason);

private:
  std::map<uint, int> shown_; // the service's id -> the caller's tag
};

} // namespace desktop
