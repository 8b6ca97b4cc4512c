// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A site for the daemon's tests: z48sim with two controllers on a pseudo-terminal, a
// configuration file for them, and z48d started on it.

#include <memory>
#include <string>

#include "real_peers.h"
#include "support/sim_process.h"

namespace z48dtest {

class TDaemonSite {
public:
  // `mqtt` and `extra` are TOML appended to the [mqtt] table and to the file; `top` goes
  // among the file's own keys, before any table.
  explicit TDaemonSite(const std::string &mqtt, const std::string &extra = "",
                       const std::string &top = "");
  ~TDaemonSite();

  void StartDaemon();
  fleettest::TChild &Daemon() { return *DaemonProcess; }
  std::string DaemonLog() const { return fleettest::ReadFile(Dir.Path() + "/z48d.log"); }
  testsupport::SimProcess &Sim() { return *Simulator; }
  const fleettest::TTempDir &Folder() const { return Dir; }
  const std::string &ConfigPath() const { return Config; }
  int MetricsPort() const { return MetricsPortValue; }
  // The simulator's log lines of writes (function 6) to register 30008.
  std::vector<std::string> KeyWrites() const;
  // Waits until the daemon's log holds `text`.
  bool WaitLog(const std::string &text, std::chrono::milliseconds timeout) const;

private:
  fleettest::TTempDir Dir;
  std::unique_ptr<testsupport::SimProcess> Simulator;
  std::unique_ptr<fleettest::TChild> DaemonProcess;
  std::string Config;
  int MetricsPortValue;
};

// Unix time now in seconds, as a command's time stamp.
double UnixSeconds();

} // namespace z48dtest
