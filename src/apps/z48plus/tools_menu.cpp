// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/tools_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "desktop/language_menu.h"

namespace z48plus {

namespace {

// The source of a caption, kept on its action for the next language.
constexpr const char *kSourceProperty = "z48SourceText";

// Looks the text up in the context that the captions are marked with. Qt returns the source itself
// when no translation is installed, so the Portuguese caption then stands.
QString Translated(const char *source) {
  return QCoreApplication::translate(kToolsMenuContext, source);
}

void SetSource(QObject *object, const char *source) {
  // The QByteArray holds its own copy of the text, so the property does not depend on the caller's
  // pointer.
  object->setProperty(kSourceProperty, QByteArray(source));
}

} // namespace

QMenu *CreateToolsMenu(QMenuBar *bar, const std::vector<TToolsItem> &items) {
  QMenu *menu = bar->addMenu(Translated(kToolsMenuCaption));
  menu->setObjectName(QStringLiteral("Ferramentas1"));
  SetSource(menu->menuAction(), kToolsMenuCaption);
  for (const TToolsItem &item : items) {
    QAction *action = menu->addAction(Translated(item.Caption));
    action->setObjectName(QString::fromLatin1(item.Name));
    SetSource(action, item.Caption);
    // Checked is asked once, here. Later changes of the state elsewhere do not reach the action by
    // themselves.
    if (item.Checked) {
      action->setCheckable(true);
      action->setChecked(item.Checked());
    }
    // The handler is copied into the lambda because `items` may be gone when the action fires.
    // With `menu` as context, the connection ends with the menu.
    QObject::connect(action, &QAction::triggered, menu, [triggered = item.Triggered](bool checked) {
      if (triggered)
        triggered(checked);
    });
  }
  return menu;
}

void RetranslateToolsMenu(QMenu *menu) {
  const auto retranslate = [](QAction *action) {
    const QByteArray source = action->property(kSourceProperty).toByteArray();
    // An action without a stored source, such as the separator, keeps its text.
    if (!source.isEmpty())
      action->setText(Translated(source.constData()));
  };
  retranslate(menu->menuAction());
  // Goes one level deep: the "Idioma" caption is reached through its submenu's action, the
  // language items are not.
  for (QAction *action : menu->actions())
    retranslate(action);
}

QMenu *AddLanguageMenu(QMenu *tools, const QString &current,
                       std::function<void(const QString &code)> chosen) {
  tools->addSeparator();
  static constexpr const char *kLanguageCaption = QT_TRANSLATE_NOOP("ToolsMenu", "Idioma");
  QMenu *menu = tools->addMenu(Translated(kLanguageCaption));
  menu->setObjectName(QStringLiteral("Idioma1"));
  menu->menuAction()->setObjectName(QStringLiteral("Idioma1"));
  SetSource(menu->menuAction(), kLanguageCaption);
  desktop::AddLanguageItems(menu, std::move(chosen));
  desktop::CheckLanguage(menu, current);
  return menu;
}

} // namespace z48plus
