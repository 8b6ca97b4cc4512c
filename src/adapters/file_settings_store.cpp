// SPDX-License-Identifier: GPL-3.0-or-later
#include "adapters/file_settings_store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "adapters/atomic_file.h"
#include "adapters/ini_text.h"
#include "common/system_reason.h"

#include <cerrno>

namespace panel {

QString TFileSettingsStore::DefaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/QOR/Z48Plus.conf");
}

void TFileSettingsStore::SetRoot(TSettingsRoot) {}

bool TFileSettingsStore::OpenKey(const std::string &key, bool create) {
  // Cleared before any check, so a failed open leaves no key open: reads then give an empty string
  // and writes throw.
  group_.clear();
  values_.clear();
  const QFileInfo info(path_);
  if (info.exists()) {
    if (!info.isFile() || !info.isReadable()) {
      lastErrno_ = info.isDir() ? EISDIR : EACCES;
      lastError_ = path_ + QStringLiteral(": cannot be read");
      return false;
    }
    const QSettings file(path_, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
      // Zero sends FailureReason past the errno branch to the text set next, whose ending it
      // matches, so the two must change together.
      lastErrno_ = 0;
      lastError_ = path_ + QStringLiteral(": not a settings file");
      return false;
    }
    for (const QString &k : file.allKeys())
      values_.insert(k, file.value(k));
  }
  const QString group = QString::fromStdString(key);
  // Must run before the search below, or a group present only in its slash form would count as
  // missing.
  AdoptSlashSection(group);
  if (!create) {
    // The trailing slash keeps a group P01 from being found through the keys of a group P010.
    const QString prefix = group + QLatin1Char('/');
    bool found = false;
    for (auto it = values_.begin(); it != values_.end() && !found; ++it)
      found = it.key().startsWith(prefix);
    if (!found)
      return false;
  }
  group_ = group;
  return true;
}

void TFileSettingsStore::AdoptSlashSection(const QString &group) {
  // QSettings reads a section typed as [Software\QOR\Z48Plus\P01] as nested groups; take
  // its values as the key's own, so that the next write puts them back in the written form.
  const QString slashPrefix =
      QString(group).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/');
  // Without a backslash in the group both forms are the same key, and the loop below would remove
  // the group's own values.
  if (slashPrefix == group + QLatin1Char('/'))
    return;
  // A copy of the keys, since the loop inserts into and removes from the map.
  const QStringList keys = values_.keys();
  for (const QString &k : keys) {
    if (!k.startsWith(slashPrefix))
      continue;
    const QString name = k.mid(slashPrefix.size());
    if (name.contains(QLatin1Char('/')))
      continue;
    // For example, Software/QOR/Z48Plus/P01/Porta becomes Software\QOR\Z48Plus\P01/Porta. A value
    // already under that key wins and the slash one is dropped.
    const QString canonical = group + QLatin1Char('/') + name;
    if (!values_.contains(canonical))
      values_.insert(canonical, values_.value(k));
    values_.remove(k);
  }
}

QString TFileSettingsStore::Key(const std::string &name) const {
  return group_ + QLatin1Char('/') + QString::fromStdString(name);
}

std::string TFileSettingsStore::ReadString(const std::string &name) {
  // A missing value reads as empty too, so callers cannot tell the cases apart. Values held by an
  // update stay invisible here until EndUpdate stores them.
  if (group_.isEmpty())
    return {};
  const auto it = values_.constFind(Key(name));
  if (it == values_.constEnd())
    return {};
  if (it->typeId() != QMetaType::QString)
    throw ESettingsError("Invalid data type for '" + name + "'");
  return it->toString().toStdString();
}

void TFileSettingsStore::WriteString(const std::string &name, const std::string &text) {
  const std::string failed = "Failed to set data for '" + name + "'";
  if (group_.isEmpty()) {
    if (lastError_.isEmpty())
      lastError_ = QStringLiteral("no key open"); // else why OpenKey failed
    throw ESettingsError(failed);
  }
  if (pending_) {
    pending_->insert(Key(name), QString::fromStdString(text));
    return;
  }
  // The change is made on a copy and swapped in only after the file is replaced, so a failure
  // leaves memory matching the file.
  QMap<QString, QVariant> next = values_;
  next.insert(Key(name), QString::fromStdString(text));
  if (!ReplaceFileAtomically(path_, IniText(next), &lastError_, &lastErrno_))
    throw ESettingsError(failed);
  values_.swap(next);
}

void TFileSettingsStore::BeginUpdate() {
  // A second call keeps the writes already held; calls are not counted, so the first EndUpdate
  // stores them all.
  if (!pending_)
    pending_ = values_;
}

void TFileSettingsStore::EndUpdate() {
  if (!pending_)
    return;
  QMap<QString, QVariant> next = std::move(*pending_);
  // Ended before the file is replaced, so even after a failure the held values are gone and later
  // writes go straight to the file.
  pending_.reset();
  if (!ReplaceFileAtomically(path_, IniText(next), &lastError_, &lastErrno_))
    throw ESettingsError("Failed to store the settings");
  values_.swap(next);
}

z48::TText TFileSettingsStore::FailureReason() const {
  if (lastErrno_ != 0)
    return serialports::SystemReason(lastErrno_);
  if (lastError_.endsWith(QStringLiteral(": not a settings file")))
    return z48::TText("settings", kUnreadableSettingsFile);
  return z48::TText::Verbatim(lastError_.toStdString());
}

TSettingsStoreFactory FileSettingsStoreFactory(const QString &filePath) {
  // The path is captured by value, and each call makes a separate store with its own copy of the
  // file's values.
  return [filePath] { return std::make_unique<TFileSettingsStore>(filePath); };
}

} // namespace panel
