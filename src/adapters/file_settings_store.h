// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's keyed settings store on Linux: an INI file in QSettings' format.
//
// The registry key becomes one INI group named after the key path as the panel opens it,
// "Software\QOR\Z48Plus\P01" (the INI text writes its backslashes as %5C), and every value
// stays a text value under its registry name ("Voltimetro", "Porta", "G1CB"...). Both roots
// map to the same file: HKEY_LOCAL_MACHINE would be a system file that the operator cannot
// write, so every exit would silently lose the settings.
//
// The file is read through QSettings when the key is opened. Every write replaces the whole
// file at once (ReplaceFileAtomically: a new file, then a rename), so a crash or a full disk
// leaves the previous file whole, and when a write fails the values written before it are the
// ones kept. Writes between BeginUpdate and EndUpdate replace the file once, at EndUpdate,
// with all of them, so a store of the whole set is never seen half done. Values the panel does not
// know are written back as their text. A section typed by hand as [Software\QOR\Z48Plus\P01] is
// read too and written back in the %5C form.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

#include "panel/settings/settings_lifecycle.h"
#include "panel/settings/settings_store.h"

namespace panel {

class TFileSettingsStore : public ISettingsStore {
public:
  // Returns the operator's settings file: QOR/Z48Plus.conf in the XDG configuration folder
  // ($XDG_CONFIG_HOME, by default ~/.config).
  static QString DefaultFilePath();

  // A store over the INI file at `filePath`; nothing is read or created until used.
  explicit TFileSettingsStore(QString filePath) : path_(std::move(filePath)) {}

  // Both roots are the same file (see above).
  void SetRoot(TSettingsRoot root) override;
  // Reads the file (a missing file is an empty one). Returns false when it exists but cannot
  // be read or parsed, or when `create` is clear and the group does not exist.
  bool OpenKey(const std::string &key, bool create) override;
  // Throws ESettingsError "Invalid data type for '<name>'" for a value that QSettings does not
  // read as one text (a list such as a, b without quotes, an @Variant or @ByteArray value).
  std::string ReadString(const std::string &name) override;
  // Writes the value and replaces the file. Throws ESettingsError "Failed to set data for
  // '<name>'" when no key is open or the file cannot be replaced; the file then keeps what it
  // had. LastError() tells the system's reason.
  void WriteString(const std::string &name, const std::string &text) override;
  // Holds the writes back until EndUpdate. EndUpdate replaces the file with every value held
  // (nothing when none was written); throws ESettingsError "Failed to store the settings" when
  // it cannot, and then the file and the values read keep what they had.
  void BeginUpdate() override;
  void EndUpdate() override;

  const QString &LastError() const { return lastError_; }
  // Why the last open or write failed, for the operator ("é uma pasta, não um arquivo (EISDIR)");
  // the store's own text in the language installed.
  std::string FailureReason() const override;

private:
  QString Key(const std::string &name) const;
  void AdoptSlashSection(const QString &group);

  QString path_;
  QString group_;                  // empty: no key open
  QMap<QString, QVariant> values_; // the file's content, keyed "group/name"
  // Between BeginUpdate and EndUpdate: the content to be written, once.
  std::optional<QMap<QString, QVariant>> pending_;
  QString lastError_;
  int lastErrno_ = 0;
};

// Returns a factory of stores over `filePath` for the start-up and shut-down sequences.
TSettingsStoreFactory FileSettingsStoreFactory(const QString &filePath);

} // namespace panel
