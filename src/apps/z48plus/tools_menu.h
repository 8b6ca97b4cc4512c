// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Ferramentas" menu: windows beside the panel. Each item is one row of the list that
// CreateMenus hands over.

#include <functional>
#include <initializer_list>

class QMenu;
class QMenuBar;
class QObject;

namespace z48plus {

struct TToolItem {
  const char *Name;    // the action's object name, as tests and MenuItem find it
  const char *Caption; // UTF-8
  std::function<void()> Run;
};

// Appends "Ferramentas" to `bar` with `items` in order; their handlers live as long as `context`.
QMenu *AddToolsMenu(QMenuBar *bar, QObject *context, std::initializer_list<TToolItem> items);

} // namespace z48plus
