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

// Organisation, application name and desktop entry ("z48plus"). The application title
// ("Z48Plus Vorozu Dodarud") is the desktop entry's name, and the window class is the
// application name; no display name is set, because Qt would append it to every window's
// caption and the captions are the program's own texts.
void SetApplicationIdentity();

} // namespace z48plus
