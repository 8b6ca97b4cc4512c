// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The database layout, versioned in PRAGMA user_version: each migration takes a file of the
// version before it to its own version, in one transaction.

#include "recording/sqlite_db.h"

namespace recording {

inline constexpr int kSchemaVersion = 5;

// Brings `db` to kSchemaVersion from whatever version it has (0 = empty file). Returns the
// version found. Raises ESqliteError, and std::runtime_error for a file newer than this program
// knows ("history database version 3 is newer than this program (2)").
int MigrateSchema(TDatabase &db);

} // namespace recording
