// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that it is never seen half written.
#pragma once

#include <QByteArray>
#include <QString>

namespace panel {

// Writes `content` to a new file beside `path`, flushes it to the disk and renames it over
// `path` (over the file a symbolic link points to, when `path` is one), creating the folder
// when missing. Every write is checked to its last byte, so a full disk fails here instead of
// leaving a short file. New files left beside `path` by a replacement that was killed before its
// rename are removed first. Returns true on success; on failure `path` is untouched, the new file
// is removed and `error` (when given) tells the system's reason.
// `errorNumber` (when given) gets the errno of the failure.
bool ReplaceFileAtomically(const QString &path, const QByteArray &content,
                           QString *error = nullptr, int *errorNumber = nullptr);

} // namespace panel
