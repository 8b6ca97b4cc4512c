// SPDX-License-Identifier: GPL-3.0-or-later
// An in-memory keyed store, for tests and for runs that must not touch the operator's file.
// The content lives in a TMemorySettingsData that outlives the store objects, so a test can
// seed it, let the start-up and shut-down sequences create and free their stores, and look at
// what was written.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "panel/settings/settings_store.h"

namespace panel {

struct TMemorySettingsData {
  struct TValue {
    std::string Text;
    bool IsText = true; // false stands for a value of another type (a binary registry value)
  };
  // Keys by "<root>\<key>", root being "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
  std::map<std::string, std::map<std::string, TValue>> Keys;
  std::set<std::string> FailingWrites; // value names whose write throws
  bool KeysCanBeOpened = true;         // false: every OpenKey fails (no rights)
  std::vector<std::string> Written;    // value names in the order they were written
  int StoresAlive = 0;                 // store objects not yet freed

  // Returns the text of `name` under "HKEY_LOCAL_MACHINE\Software\QOR\Z48Plus\P01" or an empty
  // text; `present` tells whether it exists.
  std::string Panel(const std::string &name, bool *present = nullptr) const;
  void SetPanel(const std::string &name, const std::string &text, bool isText = true);
};

class TMemorySettingsStore : public ISettingsStore {
public:
  explicit TMemorySettingsStore(TMemorySettingsData &data);
  ~TMemorySettingsStore() override;
  TMemorySettingsStore(const TMemorySettingsStore &) = delete;
  TMemorySettingsStore &operator=(const TMemorySettingsStore &) = delete;

  void SetRoot(TSettingsRoot root) override { root_ = root; }
  bool OpenKey(const std::string &key, bool create) override;
  std::string ReadString(const std::string &name) override;
  void WriteString(const std::string &name, const std::string &text) override;

private:
  TMemorySettingsData &data_;
  TSettingsRoot root_ = srCurrentUser;
  std::string openKey_; // empty: no key open
};

} // namespace panel
