// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/memory_settings_store.h"

namespace panel {

namespace {
// Keeps settings in memory, in maps of keys and values, behind registry-like calls. A store works
// on the one key that OpenKey() opened last, while Panel() and SetPanel() reach the fixed panel
// key directly, without a store. KeysCanBeOpened and FailingWrites make calls fail on demand.
const char *const kPanelKey = "HKEY_LOCAL_MACHINE\\Software\\QOR\\Z48Plus\\P01";

std::string RootName(TSettingsRoot root) {
  return root == srLocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}
} // namespace

std::string TMemorySettingsData::Panel(const std::string &name, bool *present) const {
  if (present)
    *present = false;
  const auto key = Keys.find(kPanelKey);
  if (key == Keys.end())
    return {};
  const auto value = key->second.find(name);
  if (value == key->second.end())
    return {};
  if (present)
    *present = true;
  // The text is returned whatever the value's type; `present` tells an empty value from a missing
  // one.
  return value->second.Text;
}

void TMemorySettingsData::SetPanel(const std::string &name, const std::string &text, bool isText) {
  Keys[kPanelKey][name] = {text, isText};
}

TMemorySettingsStore::TMemorySettingsStore(TMemorySettingsData &data) : data_(data) {
  ++data_.StoresAlive;
}

TMemorySettingsStore::~TMemorySettingsStore() {
  --data_.StoresAlive;
}

bool TMemorySettingsStore::OpenKey(const std::string &key, bool create) {
  // Forgotten first, so after a failed open reads return empty and writes throw instead of
  // reaching the previous key.
  openKey_.clear();
  if (!data_.KeysCanBeOpened)
    return false;
  const std::string full = RootName(root_) + "\\" + key;
  if (data_.Keys.count(full) == 0) {
    if (!create)
      return false;
    // The subscript alone creates the key, with no values in it.
    data_.Keys[full];
  }
  openKey_ = full;
  return true;
}

std::string TMemorySettingsStore::ReadString(const std::string &name) {
  if (openKey_.empty())
    return {};
  const auto &values = data_.Keys[openKey_];
  const auto value = values.find(name);
  if (value == values.end())
    return {};
  // A missing value reads as empty, but one stored with isText false throws.
  if (!value->second.IsText)
    throw ESettingsError("Invalid data type for '" + name + "'");
  return value->second.Text;
}

void TMemorySettingsStore::WriteString(const std::string &name, const std::string &text) {
  // Thrown before anything is stored, so a failed write leaves no value and no entry in Written.
  if (openKey_.empty() || data_.FailingWrites.count(name) != 0)
    throw ESettingsError("Failed to set data for '" + name + "'");
  data_.Keys[openKey_][name] = {text, true};
  data_.Written.push_back(name);
}

} // namespace panel
