// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "texts/language.h"

namespace desktop {

// Builds the language items from texts::Languages() and later ticks one of them; the code stored
// as each action's data links the two steps.
QList<QAction *> AddLanguageItems(QMenu *menu, std::function<void(const QString &code)> chosen) {
  QList<QAction *> items;
  auto *group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const texts::TLanguage &language : texts::Languages()) {
    QAction *action = menu->addAction(language.name);
    action->setObjectName(QStringLiteral("Idioma_") + language.code);
    action->setCheckable(true);
    action->setData(language.code);
    group->addAction(action);
    // The lambda keeps its own copy of the code and of the handler, as both outlive this call.
    QObject::connect(action, &QAction::triggered, menu, [chosen, code = language.code] {
      if (chosen)
        chosen(code);
    });
    items << action;
  }
  return items;
}

// setChecked does not emit triggered, so ticking an item here never calls the `chosen` handler.
void CheckLanguage(QMenu *menu, const QString &code) {
  const QString shown = texts::IsLanguage(code) ? code : texts::DefaultLanguage();
  for (QAction *action : menu->actions())
    if (action->isCheckable())
      action->setChecked(action->data().toString() == shown);
}

} // namespace desktop
