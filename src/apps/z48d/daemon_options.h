// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// z48d's command line.

#include <stdexcept>
#include <string>
#include <vector>

namespace z48d {

inline constexpr const char *kDefaultConfigPath = "/etc/z48d/z48d.toml";

struct TDaemonOptions {
  std::string ConfigPath = kDefaultConfigPath;
  bool CheckOnly = false; // --check-config
  std::string ScanLine;   // --scan LINE_ID: scan that line instead of running
  bool Help = false;
  bool Version = false;
};

class TUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Raises TUsageError.
TDaemonOptions ParseDaemonOptions(const std::vector<std::string> &args);

// The --help text.
std::string DaemonUsage();

} // namespace z48d
