// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar of TForm1.
#include "apps/z48plus/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "apps/z48plus/param_set_tools.h"
#include "apps/z48plus/tools_menu.h"
#include "controller/meter_scales.h"
#include "helpview/help_viewer.h"

namespace z48plus {

namespace {

QAction *Item(QMenu *menu, const char *name, const char *caption) {
  QAction *action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QMenu *Submenu(QMenu *parent, const char *name, const char *caption) {
  QMenu *menu = parent->addMenu(QString::fromUtf8(caption));
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

} // namespace

QAction *TForm1::MenuItem(const QString &name) const {
  for (QAction *action : menuBar()->findChildren<QAction *>())
    if (action->objectName() == name)
      return action;
  return nullptr;
}

void TForm1::CreateMenus() {
  QMenuBar *bar = menuBar();

  QMenu *arquivo = bar->addMenu(QStringLiteral("&Arquivo"));
  arquivo->setToolTipsVisible(true);
  QAction *sair = Item(arquivo, "Sair1", "Sai&r");
  sair->setToolTip(QStringLiteral("Fechar programa"));
  sair->setStatusTip(sair->toolTip());
  connect(sair, &QAction::triggered, this, [this] { Sair1Click(); });

  QMenu *config = bar->addMenu(QString::fromUtf8("Configurações"));
  QMenu *volts = Submenu(config, "Escala1", "Voltímetro (Fundo de escala)");
  QMenu *amps = Submenu(config, "Ampermetros1", "Amperímetros (Fundo de escala)");
  QMenu *watts = Submenu(config, "KilowatmetroFundodeescala1", "Kilowatímetro (Fundo de escala)");
  for (const panel::TFullScaleChoice &choice : panel::kFullScaleChoices) {
    QMenu *menu = choice.Group == panel::TMeterGroup::mgVoltmeter  ? volts
                  : choice.Group == panel::TMeterGroup::mgAmmeters ? amps
                                                                   : watts;
    QAction *action = menu->addAction(QString::fromUtf8(choice.Caption));
    action->setObjectName(QString::fromLatin1(choice.Item.data(), qsizetype(choice.Item.size())));
    const std::string_view item = choice.Item;
    connect(action, &QAction::triggered, this, [this, item] { FullScaleClick(item); });
  }
  QAction *params = Item(config, "Programao1", "&Parametrização do Z48Plus");
  connect(params, &QAction::triggered, this, [this] { Programao1Click(); });

  QMenu *comm = bar->addMenu(QString::fromUtf8("&Comunicação"));
  QAction *port = Item(comm, "Configport", "Configurar Porta Serial");
  connect(port, &QAction::triggered, this, [this] { ConfigportClick(); });

  QMenu *gens = bar->addMenu(QStringLiteral("&Geradores"));
  gens->menuAction()->setToolTip(QStringLiteral("Geradores a serem monitorados"));
  gens->menuAction()->setStatusTip(gens->menuAction()->toolTip());
  QAction *cadastro = Item(gens, "Cadastro1", "Cadastrar Geradores");
  connect(cadastro, &QAction::triggered, this, [this] { Cadastro1Click(); });

  CreateToolsMenu();

  QMenu *help = bar->addMenu(QStringLiteral("A&juda"));
  QAction *topics = Item(help, "Contedo1", "Tópicos de ajuda");
  topics->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 anywhere in the window, also while a key or a meter has the focus.
  topics->setShortcutContext(Qt::WindowShortcut);
  connect(topics, &QAction::triggered, this, [this] { Contedo1Click(); });
  QAction *about = Item(help, "Sobre1", "Sobre o Z48Plus Zavorora Rirado");
  connect(about, &QAction::triggered, this, [this] { Sobre1Click(); });
}

// "Ferramentas": the line, the history and the parameter sets, one line per item.
void TForm1::CreateToolsMenu() {
  z48plus::CreateToolsMenu(
      menuBar(),
      {
          {"MonitorarTodos1", "Monitorar todos os geradores",
           [this](bool on) { Guarded([&] { SetMonitorAll(on); }); },
           [this] { return monitorAll_; }},
          {"GravarHistorico1", "Gravar histórico",
           [this](bool on) { Guarded([&] { SetRecordHistory(on); }); },
           [this] { return recordHistory_; }},
          {"NotificacoesDesktop1", "Notificações na área de trabalho",
           [this](bool on) { Guarded([&] { SetDesktopNotices(on); }); },
           [this] { return desktopNotices_; }},
          {"LinhaModbus1", "Linha Modbus...", [this](bool) { LinhaModbusClick(); }},
          {"ProcurarControladores1", "Procurar controladores...",
           [this](bool) { ProcurarControladores1Click(); }},
          {"Historico1", "Histórico...", [this](bool) { Historico1Click(); }},
          {"Operacao1", "Operação...", [this](bool) { Operacao1Click(); }},
          {"AvisosManutencao1", "Avisos de manutenção",
           [this](bool on) { Guarded([&] { SetMaintenanceWarnings(on); }); },
           [this] { return maintenanceWarnings_; }},
          {"SalvarParametros1", "Salvar parâmetros...", [this](bool) { SalvarParametros1Click(); }},
          {"CompararArquivo1", "Comparar com arquivo...",
           [this](bool) { CompararArquivo1Click(); }},
          {"HistoricoParametros1", "Histórico de parâmetros...",
           [this](bool) { HistoricoParametros1Click(); }},
      });
}

void TForm1::Contedo1Click() {
  Guarded([&] {
    helpview::THelpViewer::Open(QString::fromLatin1(kHelpFile), QString::fromLatin1(kHelpTopic),
                                this);
  });
}

void TForm1::SalvarParametros1Click() {
  Guarded([&] { paramTools_->SaveParametersClick(); });
}

void TForm1::CompararArquivo1Click() {
  Guarded([&] { paramTools_->CompareWithFileClick(); });
}

void TForm1::HistoricoParametros1Click() {
  Guarded([&] { paramTools_->ParameterHistoryClick(); });
}

void TForm1::Sobre1Click() {
  Guarded(showAboutBox_);
}

} // namespace z48plus
