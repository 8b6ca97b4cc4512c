// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace serialports {

// A program that holds a serial port open.
struct TPortHolder {
  std::string program; // "ModemManager"
  long pid = 0;
};

// Where to look for the holder of a port: the process table and the folders where programs leave
// UUCP-style lock files ("LCK..ttyUSB0", as Qt SerialPort and minicom write them).
struct THolderSearch {
  std::string procRoot = "/proc";
  std::vector<std::string> lockDirs = {"/var/lock", "/run/lock", "/var/spool/locks", "/tmp"};
  // Off: only lock files name a holder (a process that merely has the device open, such as the
  // other end's helper, is not asked about).
  bool scanProcesses = true;
};

// Returns another process that has `device` open (a scan of <procRoot>/<pid>/fd, which finds only
// the processes this user may inspect) or that owns a live lock file for it; nullopt when none
// can be found. This process is never named: "in use by another program" is about others.
// Never raises.
std::optional<TPortHolder> FindPortHolder(const std::string &device,
                                          const THolderSearch &where = {});

} // namespace serialports
