// SPDX-License-Identifier: GPL-3.0-or-later
// Writes settings as the text of an INI file in QSettings' own form, so that QSettings reads
// back exactly the texts written. The file store writes this text itself (see
// atomic_file.h) instead of letting QSettings save, because QSettings' save reports success for
// a file that a full disk has cut short.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace panel {

// Returns the INI text of `values`, keyed as QSettings::allKeys() gives them ("group/key";
// keys without a group go to [General]). Texts and text lists are written so that QSettings
// reads them back equal; values of other types are written as their text.
QByteArray IniText(const QMap<QString, QVariant> &values);

} // namespace panel
