// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote panel's command line, for operators, scripts and tests.

#include <QString>
#include <QStringList>

namespace z48plus {

struct TCommandLine {
  QString port;              // --port PATH: as if chosen in the connection dialog; empty: none
  bool online = false;       // --online: turn the switch on once the window is up
  bool lineWindow = false;   // --line-window: open "Linha Modbus" once the window is up
  QString settingsFile;      // --settings FILE: instead of ~/.config/QOR/Z48Plus.conf
  bool demo = false;         // --demo: the simulated controller on a fresh pseudo-terminal
  QString screenshotFile;    // --screenshot FILE: empty: none
  int screenshotAfterMs = 0; // --after MS
  bool startupTime = false;  // --startup-time: print when the window was first painted
  QString language;          // --lang pt_BR|en|es: for this run only; empty: the stored one
  bool help = false;
  QString helpText;
  QString error; // not empty: the arguments were not understood (the text says why)
};

// Parses `arguments` (the program name first). Never raises; a problem goes to `error`.
TCommandLine ParseCommandLine(const QStringList &arguments);

} // namespace z48plus
