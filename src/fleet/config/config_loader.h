// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and checking the daemon's configuration file.

#include <string>
#include <string_view>

#include "fleet/config/config_error.h"
#include "fleet/config/daemon_config.h"

namespace fleet {

// Parses and checks TOML text; `source` names the file in messages. Returns the configuration.
// Raises TConfigError on the first mistake, its message "SOURCE:LINE: KEY: what is wrong"
// (unknown keys, wrong types, values out of range, ids that cannot be topic levels, two lines
// on one port, two units with one address or id, commands allowed on an unguarded broker link).
// Touches no file: see CheckConfigFiles.
TDaemonConfig ParseConfig(std::string_view text, const std::string &source);

// Checks the files the configuration names: the MQTT password file must exist and be readable
// by its owner only; the TLS files must be readable. Raises TConfigError naming the key.
void CheckConfigFiles(const TDaemonConfig &config, const std::string &source);

// Reads `path`, then ParseConfig and CheckConfigFiles. Raises TConfigError (also when the file
// cannot be read).
TDaemonConfig LoadConfig(const std::string &path);

// True for a valid site or unit id: one or more of a-z, 0-9, '_' and '-'.
bool IsValidId(std::string_view id);

// True when `host` names the loopback interface (localhost, 127.0.0.0/8, ::1).
bool IsLoopbackHost(std::string_view host);

} // namespace fleet
