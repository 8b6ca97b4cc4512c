// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/settings_lifecycle.h"

#include "panel/settings/settings_registry.h"

namespace panel {

// Loads the settings when the window first activates and stores them when it closes. Each sequence
// builds its own store through factory_, lets it die with the try block, and opens the same path
// and profile, so a start reads what the last close wrote.
bool TSettingsLifecycle::LoadAtStart() {
  if (activated_)
    return false;
  // Set before the attempt, so a failed load is not retried at the next activation.
  activated_ = true;
  bool loaded = false;
  std::string error;
  try {
    const std::unique_ptr<ISettingsStore> store = factory_();
    SetRegistry(*store, kSettingsPath, kSettingsProfile);
    error = LoadRegistry(*store, target_);
    loaded = true;
  } catch (const std::exception &e) {
    error = e.what();
  }
  host_.SelectGenerator(1);
  if (loaded)
    host_.RebuildGeneratorButtons();
  if (!error.empty())
    host_.ShowError(error);
  return loaded && error.empty();
}

bool TSettingsLifecycle::StoreAtClose() {
  try {
    host_.CloseConnection();
  } catch (...) {
    // Closing a line that has gone away must not cost the operator the settings.
  }
  storeFailure_ = {};
  try {
    const std::unique_ptr<ISettingsStore> store = factory_();
    SetRegistry(*store, kSettingsPath, kSettingsProfile);
    if (StoreRegistry(*store, target_))
      return true;
    // StoreRegistry swallows the write's exception, so the reason must be fetched while the store
    // still exists.
    storeFailure_ = store->FailureReason();
  } catch (const std::exception &e) {
    storeFailure_ = z48::TText::Verbatim(e.what()); // the store's own message
  } catch (...) {
  }
  if (storeFailure_.Empty())
    storeFailure_ = Z48_TEXT("settings", "motivo desconhecido");
  return false;
}

} // namespace panel
