// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/tools_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace z48plus {

QMenu *CreateToolsMenu(QMenuBar *bar, const std::vector<TToolsItem> &items) {
  QMenu *menu = bar->addMenu(QString::fromUtf8(kToolsMenuCaption));
  menu->setObjectName(QStringLiteral("Ferramentas1"));
  for (const TToolsItem &item : items) {
    QAction *action = menu->addAction(QString::fromUtf8(item.Caption));
    action->setObjectName(QString::fromLatin1(item.Name));
    // Without a Checked function the item stays a plain one. The state is read once, here, and not
    // again when the menu opens.
    if (item.Checked) {
      action->setCheckable(true);
      action->setChecked(item.Checked());
    }
    // Triggered is copied into the lambda, so `items` may go once this returns; the connection
    // ends with the menu.
    QObject::connect(action, &QAction::triggered, menu, [triggered = item.Triggered](bool checked) {
      if (triggered)
        triggered(checked);
    });
  }
  return menu;
}

} // namespace z48plus
