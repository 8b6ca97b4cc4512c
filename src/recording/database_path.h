// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace recording {

// Returns the panel's history file: $XDG_DATA_HOME/QOR/z48plus/history.sqlite3, with
// ~/.local/share for an unset or relative XDG_DATA_HOME (as the XDG rules say); empty when
// neither XDG_DATA_HOME nor HOME is usable.
std::string DefaultDatabasePath();

} // namespace recording
