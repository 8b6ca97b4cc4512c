// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: an exception that no handler caught is shown in the default error
// box with its message, and the program goes on.

#include <QApplication>

namespace z48plus {

class TZ48PlusApplication : public QApplication {
  Q_OBJECT

public:
  TZ48PlusApplication(int &argc, char **argv);

  bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace z48plus
