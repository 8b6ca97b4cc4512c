// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/bus_scan_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "apps/z48plus/qt_main_thread.h"
#include "desktop/text_translation.h"
#include "line/line_service.h"
#include "line/scan_report.h"
#include "modbus/modbus_connection.h"
#include "panel/settings/found_units.h"

namespace z48plus {

namespace {

QString Q(const std::string &s) {
  return QString::fromStdString(s);
}

QString ParityText(modbus::TParityScheme p) {
  return p == modbus::psNone ? QStringLiteral("sem paridade")
         : p == modbus::psEven ? QStringLiteral("paridade par")
                               : QStringLiteral("paridade ímpar");
}

} // namespace

TBusScanDialog::TBusScanDialog(THost host, QWidget *parent)
    : QDialog(parent), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("Procurar controladores"));
  setObjectName(QStringLiteral("ProcurarControladores"));
  auto *top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Configuração da linha:")), 0, 0);
  settings_ = new QComboBox;
  settings_->addItem(QStringLiteral("Procurar (velocidade e paridade)"));
  settings_->addItem(QStringLiteral("A da porta"));
  top->addWidget(settings_, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("Endereços de")), 1, 0);
  from_ = new QSpinBox;
  from_->setRange(1, 247);
  from_->setValue(1);
  to_ = new QSpinBox;
  to_->setRange(1, 247);
  to_->setValue(247);
  top->addWidget(from_, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("a")), 1, 2);
  top->addWidget(to_, 1, 3);
  mode_ = new QLabel;
  mode_->setWordWrap(true);

  bar_ = new QProgressBar;
  bar_->setRange(0, 1);
  bar_->setValue(0);
  status_ = new QLabel(QStringLiteral("Pronto."));

  table_ = new QTableWidget(0, 6);
  table_->setHorizontalHeaderLabels({QString(), QStringLiteral("Endereço"),
                                     QStringLiteral("Dispositivo"), QStringLiteral("Série"),
                                     QStringLiteral("Firmware"), QStringLiteral("Resposta")});
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table_->setMinimumSize(640, 220);

  start_ = new QPushButton(QStringLiteral("&Procurar"));
  stop_ = new QPushButton(QStringLiteral("&Interromper"));
  add_ = new QPushButton(QStringLiteral("&Adicionar à lista de geradores"));
  auto *close = new QPushButton(QStringLiteral("&Fechar"));
  connect(start_, &QPushButton::clicked, this, [this] { StartScan(); });
  connect(stop_, &QPushButton::clicked, this, [this] { CancelScan(); });
  connect(add_, &QPushButton::clicked, this, [this] { AddTicked(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addStretch();
  buttons->addWidget(add_);
  buttons->addWidget(close);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(mode_);
  layout->addWidget(bar_);
  layout->addWidget(status_);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  pump_.setInterval(10);
  connect(&pump_, &QTimer::timeout, this, [this] { Pump(); });
  ShowMode();
}

void TBusScanDialog::showEvent(QShowEvent *event) {
  if (!Scanning())
    ShowMode();
  QDialog::showEvent(event);
}

void TBusScanDialog::ShowMode() {
  const bool online = host_.Online && host_.Online();
  mode_->setText(online ? QStringLiteral("Em linha: a procura passa entre as consultas do painel, "
                                         "na configuração da porta.")
                        : QStringLiteral("Fora de linha: a porta ") +
                              Q(host_.PanelConnection ? host_.PanelConnection->Port() : "") +
                              QStringLiteral(" é aberta só para a procura."));
  settings_->setEnabled(!online);
  if (online)
    settings_->setCurrentIndex(1);
  UpdateButtons();
}

TBusScanDialog::~TBusScanDialog() {
  scan_.reset(); // restores the line before the service and connection go
  CloseOwnLine();
}

bool TBusScanDialog::Scanning() const {
  return scan_ && scan_->Running();
}

void TBusScanDialog::UpdateButtons() {
  start_->setEnabled(!Scanning());
  stop_->setEnabled(Scanning());
  add_->setEnabled(!Scanning() && result_ && !result_->Units.empty());
  from_->setEnabled(!Scanning());
  to_->setEnabled(!Scanning());
}

void TBusScanDialog::StartScan() {
  if (Scanning())
    return;
  result_.reset();
  table_->setRowCount(0);
  line::TScanOptions options;
  options.From = static_cast<std::uint8_t>(std::min(from_->value(), to_->value()));
  options.To = static_cast<std::uint8_t>(std::max(from_->value(), to_->value()));
  const bool online = host_.Online && host_.Online();
  line::TScanLine use = line::TScanLine::slOwn;
  try {
    if (online) {
      service_ = host_.OnlineService ? host_.OnlineService() : nullptr;
      if (!service_)
        throw std::runtime_error("o serviço da linha não está disponível");
      use = line::TScanLine::slShared;
      options.ProbeSettings = false;
      // The panel's own client answers for the generator it polls: not ours to probe.
      if (host_.PanelAddress)
        options.Skip.push_back(static_cast<std::uint8_t>(host_.PanelAddress()));
      scan_ = std::make_unique<line::TBusScan>(*service_, *host_.PanelConnection, use);
    } else {
      scan_.reset();
      CloseOwnLine();
      const modbus::TModbusConnection &panel = *host_.PanelConnection;
      ownConnection_ = std::make_unique<modbus::TModbusConnection>();
      ownConnection_->SetPostFunction(QtPostFunction());
      ownConnection_->SetPort(panel.Port());
      ownConnection_->SetBaudRate(panel.BaudRate());
      ownConnection_->SetCustomBaudRate(panel.CustomBaudRate());
      ownConnection_->SetBaudRate(panel.BaudRate());
      ownConnection_->SetParity(panel.Parity());
      ownConnection_->SetStopBits(panel.StopBits());
      ownConnection_->SetFlowControl(panel.FlowControl());
      ownConnection_->SetTransmissionMode(panel.TransmissionMode());
      ownConnection_->SetEchoQueryBeforeReply(panel.EchoQueryBeforeReply());
      ownConnection_->ExceptionHandler = [](modbus::TModbusConnection &,
                                            const std::exception_ptr &) {};
      ownConnection_->Open();
      ownService_ = std::make_unique<line::TLineService>(*ownConnection_);
      service_ = ownService_.get();
      options.ProbeSettings = settings_->currentIndex() == 0;
      scan_ = std::make_unique<line::TBusScan>(*service_, *ownConnection_, use);
    }
    scan_->OnProgress = [this](const line::TScanProgress &p) { Progress(p); };
    status_->setText(QStringLiteral("Procurando..."));
    scan_->Start(options, [this](const line::TScanResult &r) { Finished(r); });
  } catch (const std::exception &e) {
    scan_.reset();
    CloseOwnLine();
    QString why = QString::fromUtf8(e.what());
    if (ownConnection_ && !ownConnection_->LastOpenError().empty())
      why += QStringLiteral(": ") + Q(ownConnection_->LastOpenError());
    status_->setText(QStringLiteral("Não foi possível procurar: ") + why);
  }
  if (Scanning())
    pump_.start();
  UpdateButtons();
}

void TBusScanDialog::CancelScan() {
  if (scan_)
    scan_->Cancel();
}

void TBusScanDialog::Pump() {
  if (service_)
    service_->Pump();
  if (!Scanning())
    pump_.stop();
}

void TBusScanDialog::CloseOwnLine() {
  ownService_.reset();
  if (ownConnection_)
    ownConnection_->Close();
  ownConnection_.reset();
  if (!scan_)
    service_ = nullptr;
}

void TBusScanDialog::Progress(const line::TScanProgress &p) {
  const int done = static_cast<int>(p.ProbesDone);
  const int total = static_cast<int>(p.ProbesDone + p.ProbesLeft);
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(done);
  QString what;
  switch (p.Phase) {
  case line::TScanPhase::spSettings:
    what = QStringLiteral("Procurando a configuração: %1").arg(Q(line::SettingText(p.Setting)));
    break;
  case line::TScanPhase::spAddresses:
    what = QStringLiteral("Endereços a %1").arg(Q(line::SettingText(p.Setting)));
    break;
  case line::TScanPhase::spIdentify:
    what = QStringLiteral("Lendo o controlador");
    break;
  case line::TScanPhase::spDone:
    return;
  }
  if (p.Address != 0)
    what += QStringLiteral(", endereço %1").arg(p.Address);
  status_->setText(what);
}

void TBusScanDialog::Finished(const line::TScanResult &r) {
  result_ = r;
  pump_.stop();
  // Off-line the port goes back to the panel once the scan is over.
  QTimer::singleShot(0, this, [this] {
    if (!Scanning()) {
      scan_.reset();
      CloseOwnLine();
    }
  });
  bar_->setValue(bar_->maximum());
  ShowResult();
  UpdateButtons();
  if (!r.Cancelled)
    OfferSettings(r);
}

void TBusScanDialog::ShowResult() {
  const line::TScanResult &r = *result_;
  QString text = r.Units.empty() ? QStringLiteral("Nenhum controlador respondeu.")
                                 : QStringLiteral("%1 encontrado(s)").arg(r.Units.size());
  if (r.Settings)
    text += QStringLiteral(" a %1").arg(Q(line::SettingText(*r.Settings)));
  text += QStringLiteral("; %1 consultas em %2 s.")
              .arg(r.Probes)
              .arg(QString::number(static_cast<double>(r.Elapsed.count()) / 1000.0, 'f', 1));
  if (r.Cancelled)
    text += QStringLiteral(" (interrompida)");
  status_->setText(text);
  table_->setRowCount(static_cast<int>(r.Units.size()));
  for (int i = 0; i < static_cast<int>(r.Units.size()); ++i) {
    const line::TFoundUnit &u = r.Units[static_cast<std::size_t>(i)];
    auto *tick = new QTableWidgetItem;
    const bool addable = u.Kind == line::TUnitKind::ukZ48Plus && !u.ProbablyDuplicate;
    tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    tick->setCheckState(addable ? Qt::Checked : Qt::Unchecked);
    table_->setItem(i, 0, tick);
    table_->setItem(i, 1, new QTableWidgetItem(QString::number(u.Address)));
    QString kind = desktop::Translate(line::KindText(u.Kind));
    if (u.ExceptionCode != 0)
      kind += QStringLiteral(" (exceção %1)").arg(u.ExceptionCode);
    if (u.ProbablyDuplicate)
      kind +=
          QStringLiteral(" — ") + QCoreApplication::translate("line", line::kProbablyDuplicateText);
    table_->setItem(i, 2, new QTableWidgetItem(kind));
    table_->setItem(i, 3,
                    new QTableWidgetItem(u.Identity ? Q(line::SerialText(u.Identity->at(2))) : "-"));
    table_->setItem(
        i, 4, new QTableWidgetItem(u.Identity ? Q(line::FirmwareText(u.Identity->at(1))) : "-"));
    table_->setItem(i, 5,
                    new QTableWidgetItem(QStringLiteral("%1 ms").arg(
                        static_cast<double>(u.ResponseTime.count()) / 1000.0, 0, 'f', 1)));
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TBusScanDialog::OfferSettings(const line::TScanResult &r) {
  modbus::TModbusConnection *panel = host_.PanelConnection;
  if (!r.SettingsProbed || !r.Settings || !panel || !host_.Ask)
    return;
  const line::TScanSetting s = *r.Settings;
  const line::TConnectionLine now{panel->BaudRate(), panel->CustomBaudRate(), panel->Parity(),
                                  panel->StopBits()};
  const line::TScanSetting current = line::SettingOf(now);
  if (current.BaudRate == s.BaudRate && current.Parity == s.Parity)
    return;
  QString text = QStringLiteral("Os controladores responderam a %1 bit/s, %2. Guardar esta "
                                "configuração para a porta %3?")
                     .arg(s.BaudRate)
                     .arg(ParityText(s.Parity))
                     .arg(Q(panel->Port()));
  if (s.StopBits == modbus::sb2)
    text += QStringLiteral("\n(Responderam com dois bits de parada; a configuração guardada não "
                           "tem bits de parada e fica com um.)");
  if (!host_.Ask(QStringLiteral("Configuração da porta"), text))
    return;
  const line::TConnectionLine line = line::ConnectionLineOf({s.BaudRate, s.Parity, modbus::sb1});
  if (line.BaudRate == modbus::brCustom)
    panel->SetCustomBaudRate(line.CustomBaudRate);
  else
    panel->SetBaudRate(line.BaudRate);
  panel->SetParity(line.Parity);
}

void TBusScanDialog::TickAll(bool ticked) {
  for (int i = 0; i < table_->rowCount(); ++i)
    table_->item(i, 0)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TBusScanDialog::AddTicked() {
  if (!result_ || !host_.List)
    return;
  std::vector<std::uint8_t> addresses;
  for (int i = 0; i < table_->rowCount(); ++i)
    if (table_->item(i, 0)->checkState() == Qt::Checked)
      addresses.push_back(result_->Units[static_cast<std::size_t>(i)].Address);
  const panel::TAddPlan plan = panel::PlanAddingUnits(*host_.List, addresses);
  const QString question = Q(panel::AddPlanQuestion(plan));
  if (plan.Rows.empty()) {
    if (host_.Ask)
      host_.Ask(QStringLiteral("Adicionar à lista de geradores"), question);
    return;
  }
  if (!host_.Ask || !host_.Ask(QStringLiteral("Adicionar à lista de geradores"), question))
    return;
  panel::ApplyAddPlan(*host_.List, plan);
  if (host_.ListChanged)
    host_.ListChanged();
  status_->setText(QStringLiteral("%1 gerador(es) adicionado(s) à lista.").arg(plan.Rows.size()));
}

void TBusScanDialog::reject() {
  CancelScan();
  QDialog::reject();
}

} // namespace z48plus
