// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/database_path.h"

#include <cstdlib>

namespace recording {

// Chooses the base folder from the environment and appends a fixed tail; an empty variable counts
// as unset, and no folder is created.
std::string DefaultDatabasePath() {
  std::string base;
  if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    base = xdg;
  else if (const char *home = std::getenv("HOME"); home && home[0] == '/')
    base = std::string(home) + "/.local/share";
  else
    return {};
  return base + "/QOR/z48plus/history.sqlite3";
}

} // namespace recording
