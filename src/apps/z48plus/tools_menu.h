// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Ferramentas" menu: a list of items, each a caption and what it does. Adding an item is
// one more line in the list the main window passes.

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace z48plus {

struct TToolsItem {
  const char *Name;    // the action's object name
  const char *Caption; // as the menu shows it (UTF-8)
  std::function<void(bool checked)> Triggered;
  // Set for a checked item: its state when the menu is built.
  std::function<bool()> Checked = {};
};

inline constexpr const char *kToolsMenuCaption = "&Ferramentas";

// Adds the menu to `bar` with `items` in their order and returns it.
QMenu *CreateToolsMenu(QMenuBar *bar, const std::vector<TToolsItem> &items);

} // namespace z48plus
