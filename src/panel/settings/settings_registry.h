// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the settings key, loading every setting from it and storing every setting to it.
// The value names, text forms, defaults and order are the stored format: files written by
// earlier runs must keep loading.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "panel/settings/settings_store.h"
#include "panel/settings/settings_target.h"

namespace panel {

inline constexpr std::string_view kSettingsPath = "HKEY_LOCAL_MACHINE\\Software\\QOR\\Z48Plus";
inline constexpr std::string_view kSettingsProfile = "P01";

// Raised when a stored number is not a whole number.
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Returns `text` as an int: optional leading blanks, an optional sign, decimal digits, nothing
// after them. Throws EConvertError "'<text>' is not a valid integer value" otherwise (also
// beyond the 32-bit range).
int StrToInt(const std::string &text);

// Chooses the root from the text before the first backslash of `path` ("HKEY_LOCAL_MACHINE" or
// "HKEY_CURRENT_USER", any case; other text leaves the root as it is) and opens, creating it,
// the rest of the path with a backslash and `subkey` appended. A path without a backslash
// opens nothing. Whether the key opened is not checked: reads of an unopened key give empty
// texts and writes fail.
void SetRegistry(ISettingsStore &store, std::string_view path, std::string_view subkey);

// Loads every setting in the stored order and applies it to `target`. A value that cannot be
// read (a number that is not one, a value that is not text) is taken as missing, so it gets
// its default, and loading goes on with every other value. Returns the message of the first
// such value ("'abc' is not a valid integer value", "Invalid data type for 'G2TXT'"), empty
// when every value was read; raises nothing of its own. Ordinals outside their enumeration
// apply the default (9600 baud, no parity, no flow control); addresses outside 1..247 leave
// the row's address as it is; a meter number with no menu item leaves that meter's scale.
std::string LoadRegistry(ISettingsStore &store, ISettingsTarget &target);

// Writes every setting in the stored order, as one update of the store (BeginUpdate ..
// EndUpdate): the file-backed store replaces its file once with the whole set. A failing write
// ends the sequence silently. Returns whether all were written.
bool StoreRegistry(ISettingsStore &store, ISettingsTarget &target);

} // namespace panel
