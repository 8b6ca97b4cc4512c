// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace desktop {

// Installs Qt's own Brazilian Portuguese texts (qtbase_pt_BR.qm, Debian package
// qt6-translations-l10n) whatever the desktop's locale: the programs speak Portuguese, and so
// must Qt's standard buttons, the file dialog and "Show Details..." of a message box. Our own
// texts never pass through a translator, so those the design gives in English stay English.
// Returns false when the file is not installed (Qt then speaks English).
bool InstallQtPortuguese(QCoreApplication &app);

} // namespace desktop
