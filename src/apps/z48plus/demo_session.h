// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --demo: the simulated controller (z48sim) as a child process on a fresh pseudo-terminal, and
// a temporary settings file seeded from the operator's, so that the demo changes nothing the
// operator has stored.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace z48plus {

class TDemoSession {
public:
  TDemoSession() = default;
  // Stops the simulator (terminate, then kill after 3 s) and removes the temporary files.
  ~TDemoSession();
  TDemoSession(const TDemoSession &) = delete;
  TDemoSession &operator=(const TDemoSession &) = delete;

  // Starts the simulator found by FindSimulator and copies `userSettings` (when it exists) to
  // the temporary settings file. Returns an empty text on success, else why it failed.
  QString Start(const QString &userSettings);

  // The pseudo-terminal to open as the serial port, and the temporary settings file.
  const QString &PortPath() const { return portPath_; }
  QString SettingsFile() const;

  // Returns the z48sim program to run: next to this program, in the build tree's simulator
  // folder, where the build put it, or on the PATH; empty when none is found.
  static QString FindSimulator();

private:
  std::unique_ptr<QTemporaryDir> dir_;
  QProcess sim_;
  QString portPath_;
};

} // namespace z48plus
