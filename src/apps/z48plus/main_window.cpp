// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/main_window.h"
#include "panel/cycle/refused_port_error.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

#include "adapters/file_settings_store.h"
#include "apps/z48plus/about_box.h"
#include "apps/z48plus/connection_edit_form.h"
#include "apps/z48plus/generator_dialog.h"
#include "apps/z48plus/message_boxes.h"
#include "apps/z48plus/monitoring_panel.h"
#include "apps/z48plus/param_set_tools.h"
#include "apps/z48plus/parameter_page.h"
#include "apps/z48plus/qt_main_thread.h"
#include "apps/z48plus/qt_regional_settings.h"
#include "common/port_name.h"
#include "common/port_refusal.h"
#include "texts/translate.h"
#include "panel/cycle/polling_cycle.h"
#include "panel/settings/generator_buttons.h"
#include "recording/database_path.h"
#include "widgets/colour_button.h"
#include "widgets/lcd/lcd.h"
#include "widgets/led.h"
#include "widgets/meter180.h"
#include "widgets/rocker_switch.h"

namespace z48plus {

// Builds the main window and carries traffic both ways between its widgets and the panel logic.
// Clicks, timer ticks and menu commands enter through small handlers that run inside Guarded, and
// results return through the TPanelHost and ISettingsHost overrides, which set widgets, timers and
// boxes. Construction loads no settings: FormActivate does that once, when the window is first
// active or shown, and closeEvent stores them once. The view exists before the panel, since the
// host methods dereference it, and the destructor takes the panel down while the controls still
// exist.
TForm1::TForm1(TOptions options, QWidget *parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kCaption));
  settingsFile_ = options_.settingsFile.isEmpty() ? panel::TFileSettingsStore::DefaultFilePath()
                                                  : options_.settingsFile;

  // The qualifier matters: inside the class the plain name finds the member override, which itself
  // calls this function object.
  dialogs_.editConnection = [](modbus::TModbusConnection &connection, const std::string &caption) {
    return z48plus::EditModbusConnection(connection, caption);
  };
  dialogs_.showMessage = [this](const QString &text, const QString &detail) {
    ShowPlainMessage(this, text, detail);
  };
  dialogs_.showError = [this](const QString &message) { ShowErrorBox(this, message); };
  dialogs_.showErrorDetail = [this](const QString &message, const QString &detail) {
    ShowErrorBox(this, message, detail);
  };

  // The two panels of 798 by 537 lie at left 1, top 0; the window fits itself around them.
  auto *area = new QWidget(this);
  area->setObjectName(QStringLiteral("PanelArea"));
  area->setFixedSize(TMonitoringPanel::kWidth + 1, TMonitoringPanel::kHeight);
  view_ = new TMonitoringPanel(area);
  view_->move(1, 0);
  setCentralWidget(area);
  // Ties the window to its size hint, so it follows the fixed panel area and the operator cannot
  // resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // From here on options_.regional is never null, so later code dereferences it without a check.
  // The window owns only the fallback, not a caller's object.
  if (!options_.regional) {
    ownRegional_ = std::make_unique<TQtRegionalSettings>();
    options_.regional = ownRegional_.get();
  }
  panel_ = std::make_unique<panel::TPanel>(*this, *options_.regional, QtPostFunction());
  // Errors the connection hands over as an exception_ptr do not pass through Guarded, so they get
  // their box here.
  panel_->Cycle.ModbusConnection1().ExceptionHandler = [this](modbus::TModbusConnection &,
                                                              const std::exception_ptr &error) {
    dialogs_.showError(QString::fromStdString(modbus::ExceptionMessage(error)));
  };
  StartRecording();
  StartOperations();
  StartLineWatch();
  StartDesktopNotices();
  target_ = std::make_unique<panel::TPanelSettingsTarget>(*panel_);
  // Only wires the file, the panel and this window together; nothing is read until FormActivate
  // calls LoadAtStart.
  settings_ = std::make_unique<panel::TSettingsLifecycle>(
      panel::FileSettingsStoreFactory(settingsFile_), *target_, *this);

  // Creation state: every generator button unchecked, no generator selected until activation.
  for (int n = 1; n <= panel::kGeneratorCount; ++n)
    SetGeneratorButtonChecked(n, false);

  timer1_.setObjectName(QStringLiteral("Timer1"));
  timer1_.setInterval(1000);
  // A coarse timer may fire 5 % early or late, so polls after going on-line came 950 or
  // 1050 ms apart; the poll keeps its second as the LEDs' flash timer keeps its rate.
  timer1_.setTimerType(Qt::PreciseTimer);
  timer3_.setObjectName(QStringLiteral("Timer3"));
  timer3_.setInterval(50);
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(&timer3_, &QTimer::timeout, this, [this] { Timer3Timer(); });
  reconnectTimer_.setObjectName(QStringLiteral("ReconnectTimer"));
  // Set up but not started: SetReconnectTimerEnabled runs it while a lost line is being retried.
  reconnectTimer_.setInterval(2000);
  connect(&reconnectTimer_, &QTimer::timeout, this,
          [this] { Guarded([&] { panel_->Cycle.ReconnectTick(); }); });
  timer1_.start();
  timer3_.start();

  CreateMenus();
  WireControls();
  CreateDialogs(area);
  // Last, because the texts go to menus and controls that the calls above create.
  RetranslateUi();
}

// Lambdas that capture `cycle` by reference stay valid after this function returns, because it
// names the panel's own member; they must not run once panel_ is gone.
void TForm1::CreateDialogs(QWidget *area) {
  panel::TPollingCycle &cycle = panel_->Cycle;
  Panel3::THooks hooks;
  // The block comes back through the cycle's routing, which opens the page with it.
  hooks.ReadParameters = [&cycle] {
    cycle.SubmitToSelected(panel::ParameterBlockRead(), [&cycle](const line::TReply &reply) {
      cycle.RegistersRead(reply.Info, reply.Start, reply.Count, reply.Values);
    });
  };
  hooks.ComposeLcd = [this] { panel_->Cycle.Redraw(); };
  // Stopping acts on the timer directly, but restarting goes through SetPollTimerEnabled, so a
  // page that finishes late cannot start polling again in a closed window.
  hooks.StopRefreshTimer = [this] { timer1_.stop(); };
  hooks.StartRefreshTimer = [this] { SetPollTimerEnabled(true); };
  // The page follows its write and its read-back by the numbers given here.
  hooks.WriteParameters = [this, &cycle](const panel::TParamBlock &block) {
    // Writes and read-backs draw from one counter, so a reply carries the number of exactly one
    // request: a first write gets 1, its read-back 2, and the next write 3. The number is taken
    // before submitting because the callback needs its own copy.
    const std::uint32_t number = ++pageRequests_;
    cycle.SubmitToSelected(
        panel::ParameterBlockWrite(block), [this, number](const line::TReply &reply) {
          panel3_->HandleWriteReply(number, panel::WriteOutcomeOf(reply.Info.ReplyStatus),
                                    reply.Info.ExceptionCode);
        });
    return number;
  };
  hooks.ReadBackParameters = [this, &cycle] {
    const std::uint32_t number = ++pageRequests_;
    // The values are passed on whatever the status; the flag tells the page whether they come from
    // a valid reply.
    cycle.SubmitToSelected(panel::ParameterBlockRead(), [this, number](const line::TReply &reply) {
      panel3_->HandleReadBack(number, reply.Info.ReplyStatus == modbus::rsValidReply, reply.Values);
    });
    return number;
  };
  hooks.WriteWaitLimitMs = [this] { return ParameterWaitLimitMs(); };
  hooks.ShowError = [this](const QString &message) { dialogs_.showError(message); };
  // A failed read is told like the window's other messages, not in a box of the page's own.
  hooks.TellOperator = [this](const QString &message) { dialogs_.showMessage(message, {}); };
  panel3_ = new Panel3(std::move(hooks), area);
  panel3_->move(1, 0);
  panel3_->hide();
  // Set only after panel3_ exists, since the callback dereferences it. The unit address is ignored
  // here.
  panel_->Cycle.Replies().OnParameterBlock =
      [this](std::uint16_t, std::span<const std::uint16_t> values, bool validReply) {
        panel3_->HandleParameterRead(validReply, values);
      };
  CreateParamSetTools();
  // Assigned after CreateParamSetTools because it uses paramTools_ as well as the page; the
  // destructor clears it before the panel closes its connection.
  panel_->Cycle.OnConnectionClosed = [this] {
    panel3_->ConnectionClosed();
    paramTools_->ConnectionClosed();
  };

  generatorDialog_ = new TCadGer(
      panel_->GeneratorList, [this] { RebuildGeneratorButtons(); }, this);
  connect(generatorDialog_, &QDialog::finished, this, [this] {
    lineList_ = panel_->GeneratorList;
    if (watch_)
      UpdateWatchedUnits();
  });
  aboutBox_ = new TAboutBox(this);
  showGeneratorDialog_ = [this] { generatorDialog_->exec(); };
  showAboutBox_ = [this] { aboutBox_->exec(); };
}

// Example with send 1000, receive 1000, refetch 100, turnaround 100 and 3 retries: one attempt is
// 2200 ms, so the limit is 2 * (6600 + 2000) + 5000 = 22200 ms. The first operand is widened so
// the sum and product are computed in long long, and the cap of ten minutes makes the cast back to
// int fit.
int TForm1::ParameterWaitLimitMs() const {
  // Both transactions at their longest, with every retry, and room for the polls queued
  // before them.
  const modbus::TModbusConnection &c = panel_->Cycle.ModbusConnection1();
  const long long attempt = static_cast<long long>(c.SendTimeout()) + c.ReceiveTimeout() +
                            c.RefetchDelay() + c.TurnaroundDelay();
  const long long limit = 2 * (attempt * c.MaxRetries() + 2000) + 5000;
  return static_cast<int>(std::min<long long>(limit, 600000));
}

void TForm1::CreateParamSetTools() {
  TParamSetTools::THooks hooks;
  hooks.Online = [this] { return panel_->Cycle.Run().Online; };
  hooks.Reconnecting = [this] { return panel_->Cycle.Reconnecting(); };
  // The address is that of the selected unit. The name is filled in only when a checked generator
  // button has the same address in the list; otherwise it stays empty, and if several match, the
  // last one wins.
  hooks.Unit = [this] {
    paramset::TParamSetUnit unit;
    unit.Address = panel_->Cycle.SelectedAddress();
    for (int n = 1; n <= panel::kGeneratorCount; ++n)
      if (panel_->Generators.Checked(n) && panel_->GeneratorList.Row(n).Address == unit.Address)
        unit.Name =
            QString::fromStdString(panel_->GeneratorList.Row(n).Name).trimmed().toStdString();
    return unit;
  };
  hooks.DecimalSeparator = [this] { return options_.regional->DecimalSeparator(); };
  hooks.TellOperator = [this](const QString &message) { dialogs_.showMessage(message, {}); };
  hooks.ShowError = [this](const QString &message) { dialogs_.showError(message); };
  // The recorder is null when no history file could be named; then there is nothing to flush.
  hooks.FlushHistory = [this] {
    if (recorder_)
      recorder_->Flush();
  };
  hooks.WaitLimitMs = [this] { return ParameterWaitLimitMs(); };
  hooks.HistoryPath = [this] { return HistoryPath(); };
  paramTools_ = new TParamSetTools(panel_->Cycle, std::move(hooks), this);
}

// The order is the point. The callbacks into the parameter page and the tools are cleared, then
// notices and the line watch are stopped while the connection they depend on still exists, and
// only then is the panel released. The child widgets go later, in the base class's destructor.
TForm1::~TForm1() {
  timer1_.stop();
  timer3_.stop();
  reconnectTimer_.stop();
  panel_->Cycle.Replies().OnParameterBlock = nullptr;
  panel_->Cycle.OnConnectionClosed = nullptr;
  StopDesktopNotices();
  StopLineWatch();
  // The panel's connection closes on its way out; its notifications must not reach controls
  // that are being destroyed.
  panel_.reset();
}

// An empty member leaves the present dialog in place, so a caller may replace just one of them.
void TForm1::SetDialogs(TDialogs dialogs) {
  if (dialogs.editConnection)
    dialogs_.editConnection = std::move(dialogs.editConnection);
  if (dialogs.showMessage)
    dialogs_.showMessage = std::move(dialogs.showMessage);
  // A caller that gives only showError still catches refused-port errors: the wrapper forwards the
  // message and drops the detail. It copies showError, so this step must precede the move below,
  // which would leave it an empty function to copy.
  if (dialogs.showErrorDetail)
    dialogs_.showErrorDetail = std::move(dialogs.showErrorDetail);
  else if (dialogs.showError)
    dialogs_.showErrorDetail = [show = dialogs.showError](const QString &message,
                                                          const QString &) { show(message); };
  if (dialogs.showError)
    dialogs_.showError = std::move(dialogs.showError);
}

// The refused port is caught first because the catch-all would lose its detail. Guarded returns
// normally after a failure, but the rest of the handler's body is skipped, so steps that must run
// regardless need a Guarded call of their own.
void TForm1::Guarded(const std::function<void()> &handler) {
  try {
    handler();
  } catch (const panel::TRefusedPortError &error) {
    dialogs_.showErrorDetail(QString::fromStdString(error.what()),
                             texts::Translate(error.Detail()));
  } catch (...) {
    dialogs_.showError(QString::fromStdString(modbus::ExceptionMessage(std::current_exception())));
  }
}

void TForm1::WireControls() {
  connect(view_->botao, &widgets::TRockerSwitch::statusChanged, this,
          [this](bool on) { botaoStatusChanged(on); });
  // Keys[i] belongs to kKeypadKeys[i]: the view must keep its buttons in the table's order, or a
  // click sends another key's code.
  for (std::size_t i = 0; i < panel::kKeypadKeys.size(); ++i) {
    const std::string_view name = panel::kKeypadKeys[i].Name;
    connect(view_->Keys[i], &QAbstractButton::clicked, this, [this, name] { KeyClick(name); });
  }
  // Generators are numbered from 1, the button array from 0.
  for (int n = 1; n <= panel::kGeneratorCount; ++n) {
    widgets::TColourButton *button = view_->gg[static_cast<std::size_t>(n - 1)];
    connect(button, &QAbstractButton::clicked, this, [this, button, n](bool checked) {
      // A click leaves the check marks to the generator selection: undo the button's own
      // toggle first.
      button->setChecked(!checked);
      ggClick(n);
    });
  }
}

// --- handlers ---------------------------------------------------------------------------------

void TForm1::botaoStatusChanged(bool on) {
  Guarded([&] { panel_->Cycle.SetOnline(on); });
}

// If PollTick throws, the unit update is skipped for this tick and tried again on the next.
void TForm1::Timer1Timer() {
  Guarded([&] {
    panel_->Cycle.PollTick();
    UpdateWatchedUnits();
  });
}

void TForm1::Timer3Timer() {
  Guarded([&] { panel_->Instruments.NeedleTick(); });
}

// "mais" goes to the previous page and "menos" to the next; neither looks up a code. The other
// names are looked up in the table, and a name that is missing or has no code sends nothing.
void TForm1::KeyClick(std::string_view key) {
  Guarded([&] {
    panel::TKeypad &k = panel_->Keypad;
    if (key == "mais")
      k.PreviousPage();
    else if (key == "menos")
      k.NextPage();
    else
      for (const panel::TKeyInfo &info : panel::kKeypadKeys)
        if (info.Name == key && info.Code)
          k.SendKey(*info.Code);
  });
}

void TForm1::ggClick(int n) {
  Guarded([&] {
    panel_->Generators.ChooseGenerator(n);
    UpdateWatchedUnits();
  });
}

void TForm1::FullScaleClick(std::string_view item) {
  Guarded([&] { panel_->Instruments.ChooseItem(item); });
}

void TForm1::Sair1Click() {
  close();
}

void TForm1::ConfigportClick() {
  Guarded([&] { panel_->Cycle.ConfigurePort(); });
}

void TForm1::Programao1Click() {
  Guarded([&] { panel3_->Programao1Click(panel_->Cycle.Run().Online); });
}

void TForm1::Cadastro1Click() {
  Guarded(showGeneratorDialog_);
}

void TForm1::FormActivate() {
  if (startedUp_)
    return;
  // Set before loading, because both event() and showEvent() may have queued a call, and a box
  // opened by the load runs an event loop in which the second would arrive.
  startedUp_ = true;
  // The load, the port and the switch are separate steps, so a failed load does not keep the
  // command line's port from being applied.
  Guarded([&] { settings_->LoadAtStart(); });
  lineList_ = panel_->GeneratorList; // also what a load that stopped half-way has set
  if (watch_)
    UpdateWatchedUnits();
  // After the load, so the command line's port replaces the stored one, and before the switch, so
  // going on-line uses it.
  if (options_.port)
    Guarded([&] { panel_->Cycle.ModbusConnection1().SetPort(*options_.port); });
  if (options_.online)
    view_->botao->setOn(true);
  if (options_.lineWindow)
    LinhaModbusClick();
}

// --- window events ---------------------------------------------------------------------------

bool TForm1::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && !startedUp_)
    // After the activation event has been handled, so a dialog the start-up opens (the port
    // dialog of --online) does not nest inside it.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
  return QMainWindow::event(e);
}

// Spontaneous shows come from the window system, such as a restore from minimised, and must not
// move the window again.
void TForm1::showEvent(QShowEvent *e) {
  QMainWindow::showEvent(e);
  if (e->spontaneous() || startedUp_)
    return;
  // Shifts the frame by the distance between the two centres. On a free area of 1920 by 1080 at
  // 0,0, a frame of 800 by 600 at 100,50 moves to 959 - 499 + 100 = 560 and 539 - 349 + 50 = 240.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - frameGeometry().center() + pos());
  // Without a window manager the window is never told that it is active; start up anyway once
  // the window is on screen.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TForm1::closeEvent(QCloseEvent *e) {
  if (!closed_) {
    // Set first, so nothing called while storing can restart a timer, and a second close event
    // neither stores nor complains again.
    closed_ = true;
    timer1_.stop();
    timer3_.stop();
    reconnectTimer_.stop();
    // Starts as true so that an exception, which Guarded has already shown, does not bring up the
    // second message too.
    bool stored = true;
    Guarded([&] { stored = settings_->StoreAtClose(); });
    // Once, at the exit itself: what the operator changed this run is lost, and why.
    if (!stored)
      dialogs_.showMessage(tr("As configurações não puderam ser gravadas em %1; as mudanças "
                              "desta sessão se perdem.")
                               .arg(settingsFile_),
                           texts::Translate(settings_->StoreFailure()));
  }
  // The close is accepted even when storing failed; the operator is told but not held back.
  e->accept();
}

// --- TPanelHost --------------------------------------------------------------------------------

void TForm1::SetPollTimerEnabled(bool enabled) {
  // Starting a timer that already runs restarts its interval, so the next poll comes a full second
  // after this call.
  if (enabled && !closed_)
    timer1_.start();
  else
    timer1_.stop();
}

void TForm1::SetReconnectTimerEnabled(bool enabled) {
  if (enabled && !closed_)
    reconnectTimer_.start();
  else
    reconnectTimer_.stop();
  // No more attempts at a lost line: off-line, unless the last attempt opened it.
  if (!enabled && watch_)
    watch_->LineOffline();
}

void TForm1::SetOnlineLed(bool lit) {
  view_->OL->setOn(lit);
}

void TForm1::SetSwitch(bool on) {
  view_->botao->setOn(on);
}

bool TForm1::EditModbusConnection(modbus::TModbusConnection &connection,
                                  const z48::TText &caption) {
  return dialogs_.editConnection(connection, texts::Translate(caption).toStdString());
}

void TForm1::ShowMessage(const z48::TText &text, const z48::TText &detail) {
  dialogs_.showMessage(texts::Translate(text), texts::Translate(detail));
}

// An unset field leaves that part of the display as it was; the alarm indicator is set on every
// call. Each display line is a widget of its own, which is why the second line is also written
// with setLine1Txt.
void TForm1::ShowComposition(const panel::TLcdComposition &c) {
  if (c.Line1)
    view_->LCD1->setLine1Txt(*c.Line1);
  if (c.Line2)
    view_->LCD2->setLine1Txt(*c.Line2);
  if (c.Line2PixelOn)
    view_->LCD2->setPixelOn(*c.Line2PixelOn);
  view_->alm->setOn(c.AlarmIndicator);
}

void TForm1::ShowLcdLines(const panel::TLcdLines &lines) {
  if (lines.Line1)
    view_->LCD1->setLine1Txt(*lines.Line1);
  if (lines.Line2)
    view_->LCD2->setLine1Txt(*lines.Line2);
}

void TForm1::ShowStatusLeds(const panel::TStatusLeds &leds) {
  view_->rok->setOn(leds[panel::ledRok]);
  view_->gok->setOn(leds[panel::ledGok]);
  view_->rac->setOn(leds[panel::ledRac]);
  view_->gac->setOn(leds[panel::ledGac]);
  view_->desl->setOn(leds[panel::ledDesl]);
  view_->man->setOn(leds[panel::ledMan]);
  view_->autom->setOn(leds[panel::ledAuto]);
  view_->test->setOn(leds[panel::ledTest]);
}

void TForm1::SetGeneratorButtonChecked(int n, bool checked) {
  // A number below 1 or beyond the last button makes at() throw instead of touching another
  // button.
  view_->gg.at(static_cast<std::size_t>(n - 1))->setChecked(checked);
}

void TForm1::ShowNeedles(const panel::TNeedles &n) {
  view_->g1->setValue(n.g1);
  // Pativa and Preativa take the value from their Shown accessors, the other needles the plain
  // field.
  view_->Pativa->setValue(n.PativaShown());
  view_->Preativa->setValue(n.PreativaShown());
  view_->aa1->setValue(n.aa1);
  view_->aa2->setValue(n.aa2);
  view_->aa3->setValue(n.aa3);
  view_->pres->setValue(n.pres);
  view_->temp->setValue(n.temp);
}

void TForm1::ShowMeterScales(const panel::TMeterScales &scales) {
  view_->ShowScales(scales);
}

// --- ISettingsHost -------------------------------------------------------------------------

void TForm1::CloseConnection() {
  panel_->Cycle.ModbusConnection1().Close();
}

void TForm1::SelectGenerator(int n) {
  panel_->Generators.SelectGenerator(n);
}

// The list is copied to lineList_ before the watched units are updated. Hidden buttons keep their
// old place and caption, and visible ones move only sideways.
void TForm1::RebuildGeneratorButtons() {
  lineList_ = panel_->GeneratorList; // the OK step, also the one at start-up
  const auto buttons = panel::LayoutGeneratorButtons(panel_->GeneratorList);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    widgets::TColourButton *button = view_->gg[i];
    button->setVisible(buttons[i].Visible);
    if (!buttons[i].Visible)
      continue;
    button->move(buttons[i].Left, button->y());
    button->setCaption(QString::fromStdString(buttons[i].Caption));
  }
  if (watch_)
    UpdateWatchedUnits();
}

void TForm1::ShowError(const std::string &message) {
  dialogs_.showError(QString::fromStdString(message));
}

} // namespace z48plus
