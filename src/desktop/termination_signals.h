// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP (a session that ends, `kill`, Ctrl+C in a terminal) as a Qt
// signal on the GUI thread, so that a program asked to stop leaves the normal way: its window
// closes, its port is let go (with its exclusive flag cleared, which a killed program leaves
// set on the tty) and its settings are stored.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace desktop {

class TTerminationSignals : public QObject {
public:
  // Installs the handlers; one object per program. `requested` runs on the GUI thread.
  explicit TTerminationSignals(std::function<void()> requested, QObject *parent = nullptr);
  ~TTerminationSignals() override;

private:
  std::function<void()> requested_;
  QSocketNotifier *notifier_ = nullptr;
};

} // namespace desktop
