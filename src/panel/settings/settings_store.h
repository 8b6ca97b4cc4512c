// SPDX-License-Identifier: GPL-3.0-or-later
// The keyed store of named text values that the panel keeps its settings in, with the four
// operations the settings logic uses. TMemorySettingsStore (tests) and the file-backed store of
// the Qt adapters implement it.
#pragma once

#include <stdexcept>
#include <string>

#include "common/text.h"

namespace panel {

// Raised by a store: a value that is not text, or a value that cannot be written.
class ESettingsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum TSettingsRoot { srCurrentUser, srLocalMachine };

class ISettingsStore {
public:
  virtual ~ISettingsStore() = default;

  // Chooses the root the next OpenKey() works under. A new store starts on srCurrentUser.
  virtual void SetRoot(TSettingsRoot root) = 0;

  // Opens `key` (a relative path with backslashes, such as "Software\QOR\Z48Plus\P01"),
  // creating it when `create` is set and it is missing. Returns true when the key is open.
  virtual bool OpenKey(const std::string &key, bool create) = 0;

  // Returns the text of value `name`; empty when it is absent or no key is open. Throws
  // ESettingsError when the value exists but is not text.
  virtual std::string ReadString(const std::string &name) = 0;

  // Writes `text` as value `name`. Throws ESettingsError when it cannot be written (also when
  // no key is open); the values written before stay written.
  virtual void WriteString(const std::string &name, const std::string &text) = 0;

  // Group the writes between them into one change of the store: a store that keeps a file
  // writes it once, at EndUpdate, so a crash leaves either the old set or the new one. While
  // grouped, WriteString only fails for no open key; EndUpdate throws ESettingsError when the
  // set cannot be written, and then none of it is. A store without files writes at once and
  // needs neither.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}

  // Why the last open or write failed, for the operator; empty when not known.
  virtual z48::TText FailureReason() const { return {}; }
};

// A file store's reason when the file is there but holds no settings it can read.
inline constexpr const char *kUnreadableSettingsFile =
    Z48_NOOP("settings", "o arquivo não é um arquivo de configurações legível");

} // namespace panel
