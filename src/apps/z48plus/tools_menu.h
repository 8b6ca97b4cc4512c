// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Ferramentas" menu: a list of items, each a caption and what it does. Adding an item is
// one more line in the list the main window passes. The captions are Portuguese source texts
// translated in the context kToolsMenuContext, so the menu can set them again when the
// language changes.

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace z48plus {

// The translation context of the menu's captions: mark each with
// QT_TRANSLATE_NOOP("ToolsMenu", "...") where the list is written.
inline constexpr const char *kToolsMenuContext = "ToolsMenu";

struct TToolsItem {
  const char *Name;    // the action's object name
  const char *Caption; // the Portuguese source (UTF-8), translated in kToolsMenuContext
  std::function<void(bool checked)> Triggered;
  // Set for a checked item: its state when the menu is built.
  std::function<bool()> Checked = {};
};

inline constexpr const char *kToolsMenuCaption = QT_TRANSLATE_NOOP("ToolsMenu", "&Ferramentas");

// Adds the menu to `bar` with `items` in their order and returns it.
QMenu *CreateToolsMenu(QMenuBar *bar, const std::vector<TToolsItem> &items);

// Sets the title and the captions of a menu CreateToolsMenu made in the installed language.
void RetranslateToolsMenu(QMenu *menu);

// The "Idioma" submenu at the end of `tools`: one checkable item per language, named in that
// language ("Português (Brasil)", "English", "Español", never translated), the one of `current`
// checked; choosing one calls `chosen` with its code. Items are named "Idioma_<code>".
QMenu *AddLanguageMenu(QMenu *tools, const QString &current,
                       std::function<void(const QString &code)> chosen);

} // namespace z48plus
