// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of a "Idioma" menu, the same in both programs: one checkable, exclusive item per
// language under its own name (so an operator who cannot read the current one finds his),
// object name "Idioma_<code>", the code as its data.

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace desktop {

// Adds the items to `menu`; `chosen` gets the code of the one the operator picks. Returns them
// in the order of texts::Languages().
QList<QAction *> AddLanguageItems(QMenu *menu, std::function<void(const QString &code)> chosen);

// Ticks the item of `code` (of Portuguese for an unknown code) among `menu`'s items.
void CheckLanguage(QMenu *menu, const QString &code);

} // namespace desktop
