// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/tools_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace z48plus {

QMenu *AddToolsMenu(QMenuBar *bar, QObject *context, std::initializer_list<TToolItem> items) {
  QMenu *menu = bar->addMenu(QStringLiteral("Ferramentas"));
  menu->setObjectName(QStringLiteral("Ferramentas1"));
  for (const TToolItem &item : items) {
    QAction *action = menu->addAction(QString::fromUtf8(item.Caption));
    action->setObjectName(QString::fromLatin1(item.Name));
    QObject::connect(action, &QAction::triggered, context, item.Run);
  }
  return menu;
}

} // namespace z48plus
