// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs z48mb as a child process and collects what it printed.

#include <string>
#include <vector>

namespace toolstest {

struct TToolRun {
  int status = -1; // exit status (128 + signal when killed)
  std::string out; // stdout
  std::string err; // stderr
};

// Runs the program at `path` with `args` and waits for it (killed after 60 s). Raises
// std::runtime_error when it cannot be started.
TToolRun RunTool(const std::string &path, const std::vector<std::string> &args);

} // namespace toolstest
