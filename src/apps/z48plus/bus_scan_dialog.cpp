// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/bus_scan_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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
#include "texts/translate.h"
#include "line/line_service.h"
#include "line/scan_report.h"
#include "modbus/modbus_connection.h"
#include "panel/settings/found_units.h"

namespace z48plus {

namespace {

// Searches a serial bus for controllers from a dialog and adds the ones the operator ticks to the
// generator list. StartScan shares the panel's line service when the panel is online; otherwise it
// opens a connection of its own to the same port. A timer then pumps the chosen service, and the
// scan reports back through Progress and Finished. Table rows and the units in result_ are matched
// by index, so both are cleared and filled together. A scan uses its service and the service its
// connection, so they are released in that order.
QString Q(const std::string &s) {
  return QString::fromStdString(s);
}

// Any value other than none or even reads as odd. The texts use the dialog's tr, which keeps them
// in its translation context.
QString ParityText(modbus::TParityScheme p) {
  return p == modbus::psNone   ? TBusScanDialog::tr("sem paridade")
         : p == modbus::psEven ? TBusScanDialog::tr("paridade par")
                               : TBusScanDialog::tr("paridade ímpar");
}

} // namespace

// Widgets are created without text, since RetranslateUi at the end fills in every caption. They
// have no parent either: the layouts hand them to the dialog, which then owns them.
TBusScanDialog::TBusScanDialog(THost host, QWidget *parent)
    : QDialog(parent), host_(std::move(host)) {
  setObjectName(QStringLiteral("ProcurarControladores"));
  auto *top = new QGridLayout;
  lineLabel_ = new QLabel;
  top->addWidget(lineLabel_, 0, 0);
  settings_ = new QComboBox;
  // Two empty entries whose positions matter: index 0 searches for the speed and parity, index 1
  // keeps those of the port. StartScan and ShowMode go by these indexes, not by the texts.
  settings_->addItem(QString());
  settings_->addItem(QString());
  top->addWidget(settings_, 0, 1, 1, 3);
  fromLabel_ = new QLabel;
  top->addWidget(fromLabel_, 1, 0);
  from_ = new QSpinBox;
  from_->setRange(1, 247);
  from_->setValue(1);
  to_ = new QSpinBox;
  to_->setRange(1, 247);
  to_->setValue(247);
  top->addWidget(from_, 1, 1);
  toLabel_ = new QLabel;
  top->addWidget(toLabel_, 1, 2);
  top->addWidget(to_, 1, 3);
  mode_ = new QLabel;
  mode_->setWordWrap(true);

  bar_ = new QProgressBar;
  // A range of 0 to 0 would make Qt show a moving busy bar, so an idle dialog uses 0 to 1.
  bar_->setRange(0, 1);
  bar_->setValue(0);
  status_ = new QLabel;
  // Must be set before RetranslateUi runs, because calling an empty std::function throws.
  statusText_ = [] { return tr("Pronto."); };

  table_ = new QTableWidget(0, 6);
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  table_->setMinimumSize(640, 220);

  start_ = new QPushButton;
  stop_ = new QPushButton;
  add_ = new QPushButton;
  close_ = new QPushButton;
  connect(start_, &QPushButton::clicked, this, [this] { StartScan(); });
  connect(stop_, &QPushButton::clicked, this, [this] { CancelScan(); });
  connect(add_, &QPushButton::clicked, this, [this] { AddTicked(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addStretch();
  buttons->addWidget(add_);
  buttons->addWidget(close_);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(mode_);
  layout->addWidget(bar_);
  layout->addWidget(status_);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  pump_.setInterval(10);
  connect(&pump_, &QTimer::timeout, this, [this] { Pump(); });
  // Comes after all the widgets exist, since it also enables and disables the buttons.
  ShowMode();
  RetranslateUi();
}

// A window that stays open beside the panel: its texts follow a change of language at once,
// those of the scan's state rendered again from it.
void TBusScanDialog::RetranslateUi() {
  setWindowTitle(tr("Procurar controladores"));
  lineLabel_->setText(tr("Configuração da linha:"));
  settings_->setItemText(0, tr("Procurar (velocidade e paridade)"));
  settings_->setItemText(1, tr("A da porta"));
  fromLabel_->setText(tr("Endereços de"));
  toLabel_->setText(tr("a"));
  table_->setHorizontalHeaderLabels(
      {QString(), tr("Endereço"), tr("Dispositivo"), tr("Série"), tr("Firmware"), tr("Resposta")});
  start_->setText(tr("&Procurar"));
  stop_->setText(tr("&Interromper"));
  add_->setText(tr("&Adicionar à lista de geradores"));
  close_->setText(tr("&Fechar"));
  mode_->setText(ModeText());
  status_->setText(statusText_());
  // Skipped when there is no result or the table does not match it. ShowUnits puts the default
  // ticks back, so the operator's own are saved first and restored afterwards.
  if (result_ && table_->rowCount() == static_cast<int>(result_->Units.size())) {
    // The rows again in the new language, each keeping the operator's tick.
    std::vector<Qt::CheckState> ticks;
    for (int i = 0; i < table_->rowCount(); ++i)
      ticks.push_back(table_->item(i, 0)->checkState());
    ShowUnits();
    for (int i = 0; i < table_->rowCount(); ++i)
      table_->item(i, 0)->setCheckState(ticks[static_cast<std::size_t>(i)]);
  }
}

void TBusScanDialog::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LanguageChange)
    RetranslateUi();
  QDialog::changeEvent(event);
}

// Keeps the function and not just its text, so that RetranslateUi can produce the status again in
// another language. It is called long after this returns, so whatever it captures must still be
// valid then.
void TBusScanDialog::SetStatus(std::function<QString()> text) {
  statusText_ = std::move(text);
  status_->setText(statusText_());
}

// Works from the mode and port that ShowMode stored last, so a change of language does not ask the
// host again.
QString TBusScanDialog::ModeText() const {
  return modeOnline_
             ? tr("Em linha: a procura passa entre as consultas do painel, na configuração da "
                  "porta.")
             : tr("Fora de linha: a porta %1 é aberta só para a procura.").arg(modePort_);
}

void TBusScanDialog::showEvent(QShowEvent *event) {
  // While a scan is running, the mode text and the settings box stay as they were.
  if (!Scanning())
    ShowMode();
  QDialog::showEvent(event);
}

void TBusScanDialog::ShowMode() {
  // A host without an Online function counts as off-line.
  const bool online = host_.Online && host_.Online();
  modeOnline_ = online;
  modePort_ = Q(host_.PanelConnection ? host_.PanelConnection->Port() : "");
  mode_->setText(ModeText());
  settings_->setEnabled(!online);
  // The shared line is scanned only at the port's settings, so the box shows that choice and is
  // disabled. Index 1 stays selected when the panel goes off-line again, until the operator picks
  // the other.
  if (online)
    settings_->setCurrentIndex(1);
  UpdateButtons();
}

TBusScanDialog::~TBusScanDialog() {
  scan_.reset(); // restores the line before the service and connection go
  CloseOwnLine();
}

// A finished scan can still exist for a moment, until the timer set in Finished releases it, so
// the pointer alone is not enough.
bool TBusScanDialog::Scanning() const {
  return scan_ && scan_->Running();
}

// Has to be called after each change of the scan or of result_, as nothing else updates these
// widgets. Adding needs a finished scan with at least one unit.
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
  // The bounds may be entered in either order: from 200 to 10 scans 10 to 200. The spin boxes stop
  // at 247, so the values fit in eight bits.
  options.From = static_cast<std::uint8_t>(std::min(from_->value(), to_->value()));
  options.To = static_cast<std::uint8_t>(std::max(from_->value(), to_->value()));
  // Asked again here, since the panel may have gone online or off-line after ShowMode last looked.
  const bool online = host_.Online && host_.Online();
  line::TScanLine use = line::TScanLine::slOwn;
  try {
    if (online) {
      service_ = host_.OnlineService ? host_.OnlineService() : nullptr;
      if (!service_)
        throw std::runtime_error(tr("o serviço da linha não está disponível").toStdString());
      use = line::TScanLine::slShared;
      options.ProbeSettings = false;
      // The selected generator is probed like the others: the line service is the only sender,
      // so the probe waits its turn between the panel's own polls.
      scan_ = std::make_unique<line::TBusScan>(*service_, *host_.PanelConnection, use);
    } else {
      // The old scan goes first because it uses the service that CloseOwnLine destroys, and
      // because CloseOwnLine clears service_ only when no scan is left.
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
    SetStatus([] { return tr("Procurando..."); });
    scan_->Start(options, [this](const line::TScanResult &r) { Finished(r); });
  } catch (const std::exception &e) {
    scan_.reset();
    CloseOwnLine();
    QString why = QString::fromUtf8(e.what());
    if (ownConnection_ && !ownConnection_->LastOpenErrorText().Empty())
      why += QStringLiteral(": ") + texts::Translate(ownConnection_->LastOpenErrorText());
    // The reason is captured as finished text, so a change of language translates only the
    // sentence around it.
    SetStatus([why] { return tr("Não foi possível procurar: %1").arg(why); });
  }
  // The timer runs only if the scan really started; after a failure there is nothing to pump.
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
  // Checked after pumping, so the tick in which a scan ends is also the last one.
  if (!Scanning())
    pump_.stop();
}

// The service holds on to the connection and is therefore destroyed before it. When the panel's
// service was in use there is nothing to close, and only the borrowed pointer is dropped, once no
// scan needs it.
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
  // The total is worked out anew for each report, so it can change as the scan goes on: 30 done
  // and 90 left gives 30 of 120. At least 1 is used, to avoid the busy bar.
  const int total = static_cast<int>(p.ProbesDone + p.ProbesLeft);
  bar_->setRange(0, std::max(total, 1));
  bar_->setValue(done);
  // The report is captured by value, as the text may be rendered again later. The end of the scan
  // is left to Finished, which writes the summary.
  if (p.Phase != line::TScanPhase::spDone)
    SetStatus([p] { return ProgressText(p); });
}

QString TBusScanDialog::ProgressText(const line::TScanProgress &p) {
  QString what;
  switch (p.Phase) {
  case line::TScanPhase::spSettings:
    what = tr("Procurando a configuração: %1").arg(Q(line::SettingText(p.Setting)));
    break;
  case line::TScanPhase::spAddresses:
    what = tr("Endereços a %1").arg(Q(line::SettingText(p.Setting)));
    break;
  case line::TScanPhase::spIdentify:
  case line::TScanPhase::spDone:
    what = tr("Lendo o controlador");
    break;
  }
  // Address 0 means that the report concerns no particular unit, so no address is added.
  if (p.Address != 0)
    what = tr("%1, endereço %2").arg(what, QString::number(p.Address));
  return what;
}

// Runs as the scan's own callback, so scan_ is not destroyed here but from a zero timer, once
// control is back in the event loop.
void TBusScanDialog::Finished(const line::TScanResult &r) {
  result_ = r;
  pump_.stop();
  // Off-line the port goes back to the panel once the scan is over.
  QTimer::singleShot(0, this, [this] {
    // A new scan may have been started before the timer fires, and it must keep its line.
    if (!Scanning()) {
      scan_.reset();
      CloseOwnLine();
    }
  });
  bar_->setValue(bar_->maximum());
  ShowResult();
  UpdateButtons();
  // An interrupted scan still shows the units it found, but its settings are not offered for
  // saving.
  if (!r.Cancelled)
    OfferSettings(r);
}

// Needs result_ to be set. Each step wraps the text so far: 3 units, 250 probes and 12340 ms give
// "3 encontrado(s)", then the setting if one is known, then "; 250 consultas em 12.3 s."
QString TBusScanDialog::ResultText() const {
  const line::TScanResult &r = *result_;
  QString text = r.Units.empty()
                     ? tr("Nenhum controlador respondeu.")
                     : tr("%n encontrado(s)", nullptr, static_cast<int>(r.Units.size()));
  if (r.Settings)
    text = tr("%1 a %2").arg(text, Q(line::SettingText(*r.Settings)));
  text = tr("%1; %2 consultas em %3 s.")
             .arg(text, QString::number(r.Probes),
                  QString::number(static_cast<double>(r.Elapsed.count()) / 1000.0, 'f', 1));
  if (r.Cancelled)
    text = tr("%1 (interrompida)").arg(text);
  return text;
}

void TBusScanDialog::ShowResult() {
  // The text is read from result_ whenever it is rendered. StartScan clears result_ before it sets
  // a new status, hence the empty text for that case.
  SetStatus([this] { return result_ ? ResultText() : QString(); });
  ShowUnits();
}

void TBusScanDialog::ShowUnits() {
  const line::TScanResult &r = *result_;
  table_->setRowCount(static_cast<int>(r.Units.size()));
  for (int i = 0; i < static_cast<int>(r.Units.size()); ++i) {
    const line::TFoundUnit &u = r.Units[static_cast<std::size_t>(i)];
    auto *tick = new QTableWidgetItem;
    // Only Z48Plus units that are not probable duplicates start ticked. The other rows can still
    // be ticked by hand.
    const bool addable = u.Kind == line::TUnitKind::ukZ48Plus && !u.ProbablyDuplicate;
    tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    tick->setCheckState(addable ? Qt::Checked : Qt::Unchecked);
    table_->setItem(i, 0, tick);
    table_->setItem(i, 1, new QTableWidgetItem(QString::number(u.Address)));
    QString kind = texts::Translate(line::KindText(u.Kind));
    if (u.ExceptionCode != 0)
      kind = tr("%1 (exceção %2)").arg(kind, QString::number(u.ExceptionCode));
    if (u.ProbablyDuplicate)
      kind +=
          QStringLiteral(" — ") + QCoreApplication::translate("line", line::kProbablyDuplicateText);
    table_->setItem(i, 2, new QTableWidgetItem(kind));
    // Serial number and firmware come from entries 2 and 1 of the identity; a unit that gave none
    // shows a dash.
    table_->setItem(i, 3,
                    new QTableWidgetItem(u.Identity ? Q(line::SerialText(u.Identity->at(2))) : "-"));
    table_->setItem(
        i, 4, new QTableWidgetItem(u.Identity ? Q(line::FirmwareText(u.Identity->at(1))) : "-"));
    // The count is in microseconds: 12500 is shown as "12.5 ms".
    table_->setItem(i, 5,
                    new QTableWidgetItem(QStringLiteral("%1 ms").arg(
                        static_cast<double>(u.ResponseTime.count()) / 1000.0, 0, 'f', 1)));
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

// Offers to store the settings found, which makes sense only if the scan searched for them and a
// setting answered.
void TBusScanDialog::OfferSettings(const line::TScanResult &r) {
  modbus::TModbusConnection *panel = host_.PanelConnection;
  if (!r.SettingsProbed || !r.Settings || !panel || !host_.Ask)
    return;
  const line::TScanSetting s = *r.Settings;
  const line::TConnectionLine now{panel->BaudRate(), panel->CustomBaudRate(), panel->Parity(),
                                  panel->StopBits()};
  // Rates are compared as plain numbers, so a custom rate equal to a standard one is no
  // difference. Stop bits are not compared, so a difference in them alone brings no question.
  const line::TScanSetting current = line::SettingOf(now);
  if (current.BaudRate == s.BaudRate && current.Parity == s.Parity)
    return;
  QString text = tr("Os controladores responderam a %1 bit/s, %2. Guardar esta configuração "
                    "para a porta %3?")
                     .arg(QString::number(s.BaudRate), ParityText(s.Parity), Q(panel->Port()));
  if (s.StopBits == modbus::sb2)
    text += QLatin1Char('\n') + tr("(Responderam com dois bits de parada; a configuração "
                                   "guardada não tem bits de parada e fica com um.)");
  if (!host_.Ask(tr("Configuração da porta"), text))
    return;
  // Turns the plain rate into either a listed one or a custom value, which have separate setters.
  // Only the rate and parity are then written to the panel's connection.
  const line::TConnectionLine line = line::ConnectionLineOf({s.BaudRate, s.Parity, modbus::sb1});
  if (line.BaudRate == modbus::brCustom)
    panel->SetCustomBaudRate(line.CustomBaudRate);
  else
    panel->SetBaudRate(line.BaudRate);
  panel->SetParity(line.Parity);
}

// Also ticks the rows that ShowUnits left unticked, probable duplicates included.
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
  const QString question = texts::Translate(panel::AddPlanQuestion(plan));
  // With nothing to add, the plan's text is only shown, and the answer is ignored.
  if (plan.Rows.empty()) {
    if (host_.Ask)
      host_.Ask(tr("Adicionar à lista de geradores"), question);
    return;
  }
  // The list changes only after a yes; a host without an Ask function gets no additions.
  if (!host_.Ask || !host_.Ask(tr("Adicionar à lista de geradores"), question))
    return;
  panel::ApplyAddPlan(*host_.List, plan);
  if (host_.ListChanged)
    host_.ListChanged();
  // The count is copied out because the plan is gone when the status is rendered again.
  const int added = static_cast<int>(plan.Rows.size());
  SetStatus([added] { return tr("%n gerador(es) adicionado(s) à lista.", nullptr, added); });
}

// The close button, Escape and the window's own close box all lead here, so a scan is cancelled
// whichever way the dialog is closed.
void TBusScanDialog::reject() {
  CancelScan();
  QDialog::reject();
}

} // namespace z48plus
