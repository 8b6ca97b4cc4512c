// SPDX-License-Identifier: GPL-3.0-or-later
// When the settings are loaded and stored: once when the main window first becomes active, and
// once when it closes. A store object lives only inside each of the two sequences.
//
// Wiring: the main window creates one TSettingsLifecycle with a factory for its store (the
// file-backed store of the Qt adapters, or a memory store in tests) and calls LoadAtStart()
// from its activation handler and StoreAtClose() from its close handler.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "panel/settings/settings_store.h"
#include "panel/settings/settings_target.h"

namespace panel {

using TSettingsStoreFactory = std::function<std::unique_ptr<ISettingsStore>()>;

class TSettingsLifecycle {
public:
  TSettingsLifecycle(TSettingsStoreFactory factory, ISettingsTarget &target, ISettingsHost &host)
      : factory_(std::move(factory)), target_(target), host_(host) {}

  // The start-up sequence, on the first call only (returning from the program's dialogs
  // activates the window again and must not reload): creates a store, opens the key, loads,
  // frees the store whatever the outcome; selects generator 1 also after a failed load; then
  // rebuilds the generator buttons (loaded, also when a value could not be read) and shows
  // the message of the first value that could not be read, or of the failed store, once.
  // Returns whether this call loaded every setting.
  bool LoadAtStart();

  // The shut-down sequence: closes the connection (errors discarded), then creates a store,
  // opens the key and stores every setting (an error ends the store). Returns whether every
  // value was written; when not, StoreFailure() tells why, for the window to say so.
  bool StoreAtClose();
  // After a StoreAtClose() that failed: the store's reason, for the window to translate; else
  // empty.
  const z48::TText &StoreFailure() const { return storeFailure_; }

  bool Activated() const { return activated_; }

private:
  TSettingsStoreFactory factory_;
  ISettingsTarget &target_;
  ISettingsHost &host_;
  bool activated_ = false;
  z48::TText storeFailure_;
};

} // namespace panel
