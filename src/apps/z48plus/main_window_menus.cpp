// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar of TForm1.
#include "apps/z48plus/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "apps/z48plus/param_set_tools.h"
#include "apps/z48plus/tools_menu.h"
#include "desktop/language_menu.h"
#include "controller/meter_scales.h"
#include "texts/language.h"
#include "helpview/help_viewer.h"

namespace z48plus {

namespace {

// Builds the menu bar in two passes that share menus_. CreateMenus makes the menus, object names
// and connections and must come first, because RetranslateMenus writes texts through the pointers
// it leaves there. The object names are the fixed handles: the switches in the other sources find
// their items by them through MenuItem, whatever the language. Clicks end in handlers that run
// their work inside Guarded, and the "Ferramentas" menu comes from a table of rows.
QAction *Item(QMenu *menu, const char *name) {
  QAction *action = menu->addAction(QString());
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The menu and the action that opens it get the same name. MenuItem searches actions only, so it
// finds a submenu by its action.
QMenu *Submenu(QMenu *parent, const char *name) {
  QMenu *menu = parent->addMenu(QString());
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

} // namespace

// Searches the bar's children at every depth, so items inside submenus are found too. Gives null
// for an unknown name or before the menus exist, and callers have to test for it.
QAction *TForm1::MenuItem(const QString &name) const {
  for (QAction *action : menuBar()->findChildren<QAction *>())
    if (action->objectName() == name)
      return action;
  return nullptr;
}

// The menus and items without their texts: RetranslateMenus gives them, now and after every
// change of language.
void TForm1::CreateMenus() {
  QMenuBar *bar = menuBar();
  TMenus &m = menus_;

  // Menus stand in the bar in the order they are added here.
  m.arquivo = bar->addMenu(QString());
  // Qt does not show the tooltips of menu items unless the menu asks for it; "Sair1" has one.
  m.arquivo->setToolTipsVisible(true);
  m.sair = Item(m.arquivo, "Sair1");
  connect(m.sair, &QAction::triggered, this, [this] { Sair1Click(); });

  m.config = bar->addMenu(QString());
  m.volts = Submenu(m.config, "Escala1");
  m.amps = Submenu(m.config, "Ampermetros1");
  m.watts = Submenu(m.config, "KilowatmetroFundodeescala1");
  // The scales are values with their units: the same in every language.
  for (const panel::TFullScaleChoice &choice : panel::kFullScaleChoices) {
    // Any group other than the voltmeter and the ammeters lands in the kilowatt submenu, so a new
    // group needs its own branch here.
    QMenu *menu = choice.Group == panel::TMeterGroup::mgVoltmeter  ? m.volts
                  : choice.Group == panel::TMeterGroup::mgAmmeters ? m.amps
                                                                   : m.watts;
    QAction *action = menu->addAction(QString::fromUtf8(choice.Caption));
    // Built from pointer and length, because a string view need not end in a zero.
    action->setObjectName(QString::fromLatin1(choice.Item.data(), qsizetype(choice.Item.size())));
    // Captured by value: the lambda runs long after the loop variable is gone. The characters
    // themselves are not copied, so they must outlive the menu.
    const std::string_view item = choice.Item;
    connect(action, &QAction::triggered, this, [this, item] { FullScaleClick(item); });
  }
  m.params = Item(m.config, "Programao1");
  connect(m.params, &QAction::triggered, this, [this] { Programao1Click(); });

  m.comm = bar->addMenu(QString());
  m.port = Item(m.comm, "Configport");
  connect(m.port, &QAction::triggered, this, [this] { ConfigportClick(); });

  m.gens = bar->addMenu(QString());
  m.cadastro = Item(m.gens, "Cadastro1");
  connect(m.cadastro, &QAction::triggered, this, [this] { Cadastro1Click(); });

  // Called at this point so that "Ferramentas" stands between the generators and the help.
  CreateToolsMenu();

  m.help = bar->addMenu(QString());
  m.topics = Item(m.help, "Contedo1");
  m.topics->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 anywhere in the window, also while a key or a meter has the focus.
  m.topics->setShortcutContext(Qt::WindowShortcut);
  connect(m.topics, &QAction::triggered, this, [this] { Contedo1Click(); });
  m.about = Item(m.help, "Sobre1");
  connect(m.about, &QAction::triggered, this, [this] { Sobre1Click(); });
}

// Safe to repeat, since it only sets texts and creates nothing. The full-scale items are left
// alone; their captions were set once at creation.
void TForm1::RetranslateMenus() {
  TMenus &m = menus_;
  m.arquivo->setTitle(tr("&Arquivo"));
  m.sair->setText(tr("Sai&r"));
  m.sair->setToolTip(tr("Fechar programa"));
  // The status tip is copied from the tooltip just set, so the two stay the same text in each
  // language.
  m.sair->setStatusTip(m.sair->toolTip());

  m.config->setTitle(tr("Configurações"));
  m.volts->setTitle(tr("Voltímetro (Fundo de escala)"));
  m.amps->setTitle(tr("Amperímetros (Fundo de escala)"));
  m.watts->setTitle(tr("Kilowatímetro (Fundo de escala)"));
  m.params->setText(tr("&Parametrização do Z48Plus"));

  m.comm->setTitle(tr("&Comunicação"));
  m.port->setText(tr("Configurar Porta Serial"));

  m.gens->setTitle(tr("&Geradores"));
  m.gens->menuAction()->setToolTip(tr("Geradores a serem monitorados"));
  m.gens->menuAction()->setStatusTip(m.gens->menuAction()->toolTip());
  m.cadastro->setText(tr("Cadastrar Geradores"));

  RetranslateToolsMenu(m.tools);
  // Sets the tick of the language items from the language in force rather than from the last
  // click.
  desktop::CheckLanguage(m.languages, texts::CurrentLanguage());

  m.help->setTitle(tr("A&juda"));
  m.topics->setText(tr("Tópicos de ajuda"));
  m.about->setText(tr("Sobre o Z48Plus Zavorora Rirado"));
}

// "Ferramentas": the line, the history and the parameter sets, one line per item, then the
// language.
void TForm1::CreateToolsMenu() {
  // The qualified name is needed: inside the class, the member CreateToolsMenu hides the free
  // function. Each row gives object name, source text and action, and a switch adds a fourth entry
  // that reads its state. QT_TRANSLATE_NOOP only marks the text for translation, so the row keeps
  // the Portuguese source. The switches are wrapped in Guarded here because their setters are not
  // guarded inside, while handlers such as LinhaModbusClick and Operacao1Click guard themselves.
  menus_.tools = z48plus::CreateToolsMenu(
      menuBar(),
      {
          {"MonitorarTodos1", QT_TRANSLATE_NOOP("ToolsMenu", "Monitorar todos os geradores"),
           [this](bool on) { Guarded([&] { SetMonitorAll(on); }); },
           [this] { return monitorAll_; }},
          {"GravarHistorico1", QT_TRANSLATE_NOOP("ToolsMenu", "Gravar histórico"),
           [this](bool on) { Guarded([&] { SetRecordHistory(on); }); },
           [this] { return recordHistory_; }},
          {"NotificacoesDesktop1",
           QT_TRANSLATE_NOOP("ToolsMenu", "Notificações na área de trabalho"),
           [this](bool on) { Guarded([&] { SetDesktopNotices(on); }); },
           [this] { return desktopNotices_; }},
          {"LinhaModbus1", QT_TRANSLATE_NOOP("ToolsMenu", "Linha Modbus..."),
           [this](bool) { LinhaModbusClick(); }},
          {"ProcurarControladores1", QT_TRANSLATE_NOOP("ToolsMenu", "Procurar controladores..."),
           [this](bool) { ProcurarControladores1Click(); }},
          {"Historico1", QT_TRANSLATE_NOOP("ToolsMenu", "Histórico..."),
           [this](bool) { Historico1Click(); }},
          {"Operacao1", QT_TRANSLATE_NOOP("ToolsMenu", "Operação..."),
           [this](bool) { Operacao1Click(); }},
          {"AvisosManutencao1", QT_TRANSLATE_NOOP("ToolsMenu", "Avisos de manutenção"),
           [this](bool on) { Guarded([&] { SetMaintenanceWarnings(on); }); },
           [this] { return maintenanceWarnings_; }},
          {"SalvarParametros1", QT_TRANSLATE_NOOP("ToolsMenu", "Salvar parâmetros..."),
           [this](bool) { SalvarParametros1Click(); }},
          {"CompararArquivo1", QT_TRANSLATE_NOOP("ToolsMenu", "Comparar com arquivo..."),
           [this](bool) { CompararArquivo1Click(); }},
          {"HistoricoParametros1", QT_TRANSLATE_NOOP("ToolsMenu", "Histórico de parâmetros..."),
           [this](bool) { HistoricoParametros1Click(); }},
      });
  // Added after the rows, on the menu they produced. The current language is passed in for the
  // first tick, and a choice goes to ChooseLanguage.
  menus_.languages =
      AddLanguageMenu(menus_.tools, texts::CurrentLanguage(),
                      [this](const QString &code) { Guarded([&] { ChooseLanguage(code); }); });
}

// The viewer gets this window as its last argument.
void TForm1::Contedo1Click() {
  Guarded([&] {
    helpview::THelpViewer::Open(QString::fromLatin1(kHelpFile), QString::fromLatin1(kHelpTopic),
                                this);
  });
}

// This handler and the two below dereference paramTools_ without a test, so it must exist before
// the menu can be used.
void TForm1::SalvarParametros1Click() {
  Guarded([&] { paramTools_->SaveParametersClick(); });
}

void TForm1::CompararArquivo1Click() {
  Guarded([&] { paramTools_->CompareWithFileClick(); });
}

void TForm1::HistoricoParametros1Click() {
  Guarded([&] { paramTools_->ParameterHistoryClick(); });
}

// showAboutBox_ is itself callable and goes to Guarded directly, with no lambda around it.
void TForm1::Sobre1Click() {
  Guarded(showAboutBox_);
}

} // namespace z48plus
