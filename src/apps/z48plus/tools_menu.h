// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Ferramentas" menu: commands beyond the original panel, each one line of the table that
// builds it.

#include <functional>
#include <initializer_list>

class QMenu;
class QMenuBar;

namespace z48plus {

struct TToolsItem {
  const char *Name;    // the action's object name
  const char *Caption; // UTF-8
  std::function<void()> Handler;
};

// Adds the menu "Ferramentas" with `items` at the end of `bar` (the caller places it before
// "Ajuda") and returns it.
QMenu *AddToolsMenu(QMenuBar *bar, std::initializer_list<TToolsItem> items);

} // namespace z48plus
