// SPDX-License-Identifier: GPL-3.0-or-later
#include "daemon_site.h"

#include <chrono>

namespace z48dtest {

// Builds a test site in which the simulator serves addresses 1 and 2 on a link that the written
// configuration names as the daemon's port. Construction leaves the daemon unstarted, so a test
// calls StartDaemon before using Daemon(), then follows the run through the two processes' logs.
TDaemonSite::TDaemonSite(const std::string &mqtt, const std::string &extra,
                         const std::string &top)
    : Simulator(std::make_unique<testsupport::SimProcess>(
          Z48SIM_PATH, std::vector<std::string>{"--address", "1,2"}, /*withLog=*/true)),
      MetricsPortValue(fleettest::FreePort()) {
  // TOML assigns a key to the last table header above it, so `top` must precede [[line]], and
  // `extra` continues [mqtt] until it opens a table of its own.
  Config = Dir.Write("z48d.toml",
                     "site = \"teste\"\n" + top +
                     "state_directory = \"" + Dir.Path() + "/state\"\n"
                     "[[line]]\n"
                     "port = \"" + Simulator->LinkPath() + "\"\n"
                     "[[line.unit]]\nid = \"gmg-1\"\nname = \"Gerador 1\"\naddress = 1\n"
                     "[[line.unit]]\nid = \"gmg-2\"\nname = \"Gerador 2\"\naddress = 2\n"
                     "[metrics]\nlisten = \"127.0.0.1:" + std::to_string(MetricsPortValue) +
                         "\"\n"
                         "[mqtt]\n" + mqtt + "\n" + extra);
}

TDaemonSite::~TDaemonSite() {
  // The daemon is released before the simulator because its configured port is the simulator's
  // link.
  DaemonProcess.reset();
  Simulator.reset();
}

void TDaemonSite::StartDaemon() {
  DaemonProcess = std::make_unique<fleettest::TChild>(
      std::vector<std::string>{Z48D_PATH, "--config", Config}, Dir.Path() + "/z48d.log");
}

std::vector<std::string> TDaemonSite::KeyWrites() const {
  std::vector<std::string> out;
  // Plain substring matching relies on the log's JSON having no space after the colons.
  for (const auto &l : Simulator->ReadLog())
    if (l.find("\"function\":6") != std::string::npos &&
        l.find("\"start\":30008") != std::string::npos)
      out.push_back(l);
  return out;
}

bool TDaemonSite::WaitLog(const std::string &text, std::chrono::milliseconds timeout) const {
  // Each poll searches the whole log again, so text written before the call also counts.
  return fleettest::WaitFor([&] { return DaemonLog().find(text) != std::string::npos; },
                            timeout);
}

double UnixSeconds() {
  // A duration in double keeps the fraction of a second.
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

} // namespace z48dtest
