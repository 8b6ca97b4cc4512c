// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace teklo {

// What Teklo is told on its command line:
//   teklo [FILE.bin] [--port PATH] [--lang pt_BR|en|es] [--screenshot FILE --after MS]
struct TCommandLine {
  QString imageFile;      // opened at start as "Abrir" would; empty: none
  QString port;           // port name or path; empty: the default "COM1"
  QString language;       // "pt_BR", "en" or "es" for this run only; empty: the stored choice
  QString screenshotFile; // empty: no screenshot
  int screenshotAfterMs = 0;
  bool help = false;
  QString helpText;
  QString error; // non-empty: the arguments were not understood (the text says why)
};

// Parses `arguments` (the program name first, as QCoreApplication::arguments gives them).
// Never raises; a problem is reported in `error`. The help and the errors are in the language
// installed (Portuguese before any is).
TCommandLine ParseCommandLine(const QStringList &arguments);

} // namespace teklo
