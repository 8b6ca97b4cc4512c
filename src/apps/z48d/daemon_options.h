// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// z48d's command line.

#include <cstdint>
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
  // --backfill: fill the centre's holes in [From, To) from the recording and exit.
  bool Backfill = false;
  std::int64_t BackfillFromS = 0;
  std::int64_t BackfillToS = 0; // 0: now
  std::string BackfillUrl;      // empty: [central] url
};

// A time on the command line: Unix seconds, or ISO 8601 (2026-12-01T06:00:00, with Z or an
// offset such as -03:00; without one, local time). Raises TUsageError.
std::int64_t ParseTimeArgument(const std::string &option, const std::string &text);

class TUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Raises TUsageError.
TDaemonOptions ParseDaemonOptions(const std::vector<std::string> &args);

// The --help text.
std::string DaemonUsage();

} // namespace z48d
