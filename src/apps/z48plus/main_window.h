// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm1, the remote panel's main window: the monitoring view, the menu bar, the two timers and
// the panel logic behind them. The window shows what the panel logic tells it (TPanelHost) and
// forwards clicks and timer ticks to it; it runs the settings' start-up sequence when it first
// becomes active and the shut-down sequence when it closes.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <vector>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/z48plus/message_boxes.h"
#include "linewatch/desktop_notices.h"
#include "linewatch/line_watch.h"
#include "linewatch/panel_events.h"
#include "operations/operations_log.h"
#include "panel/cycle/panel.h"
#include "panel/cycle/panel_host.h"
#include "panel/cycle/panel_settings_target.h"
#include "panel/settings/settings_lifecycle.h"
#include "panel/settings/settings_target.h"
#include "recording/line/line_recording.h"
#include "recording/recorder_thread.h"

class QAction;
class QMenu;

namespace desktop {
class TDesktopNotifier;
} // namespace desktop

namespace widgets {
class TLed;
} // namespace widgets

namespace z48plus {

class Panel3;
class TAboutBox;
class TCadGer;
class THistoryWindow;
class TBusScanDialog;
class TLineWindow;
class TOperationsWindow;
class TMonitoringPanel;
class TParamSetTools;

class TForm1 : public QMainWindow, public panel::TPanelHost, public panel::ISettingsHost {
  Q_OBJECT

public:
  static constexpr const char *kCaption = "Z48Plus Zavorora Rirado";
  static constexpr const char *kApplicationTitle = z48plus::kApplicationTitle;
  static constexpr const char *kHelpFile = "z48Plus.hlp";
  static constexpr const char *kHelpTopic = "Z48Plus";

  struct TOptions {
    // The settings file; empty: the operator's (~/.config/QOR/Z48Plus.conf).
    QString settingsFile;
    // Used as if chosen in the connection dialog, after the stored settings are loaded.
    std::optional<std::string> port;
    // Turn the on-line switch on once the window is up.
    bool online = false;
    // Open the line window once the window is up.
    bool lineWindow = false;
    // The LCD's regional settings; null: the system locale's. Must outlive the window.
    const panel::TRegionalSettings *regional = nullptr;
    // The history database; empty: the operator's (~/.local/share/QOR/z48plus/...).
    QString historyFile;
  };

  // The catalogs of the program's texts, for texts::SwitchLanguage.
  static const QStringList &Catalogs();
  // The language stored by "Ferramentas" > "Idioma" in `settingsFile` (empty: the operator's);
  // Portuguese when none is stored or the stored code is not one of texts::Languages(),
  // whatever the desktop's locale.
  static QString StoredLanguage(const QString &settingsFile);
  // The start-up's language: `override` (--lang, for this run only, never stored) when not
  // empty, else the stored one. Installs it and returns its code.
  static QString StartLanguage(const QString &settingsFile, const QString &override = {});

  // The window's dialogs and boxes; tests replace them with scripted ones.
  struct TDialogs {
    std::function<bool(modbus::TModbusConnection &, const std::string &caption)> editConnection;
    std::function<void(const QString &text, const QString &detail)> showMessage;
    std::function<void(const QString &message)> showError;
    // The same box with the system's reason behind the message as its detail (a refused port).
    std::function<void(const QString &message, const QString &detail)> showErrorDetail;
  };

  explicit TForm1(TOptions options, QWidget *parent = nullptr);
  ~TForm1() override;

  panel::TPanel &Panel() { return *panel_; }
  TMonitoringPanel &Panel2() { return *view_; }
  QTimer &Timer1() { return timer1_; }
  QTimer &Timer3() { return timer3_; }
  // The recording of what the panel polls; null when no history file could be named.
  recording::TRecorderThread *History() { return recorder_.get(); }
  // The attempts to open a lost port again, every 2 seconds while they last.
  QTimer &ReconnectTimer() { return reconnectTimer_; }
  const QString &SettingsFile() const { return settingsFile_; }
  // The menu item named `name` ("Configport", "N400A1", ...), nullptr when there is none.
  QAction *MenuItem(const QString &name) const;

  void SetDialogs(TDialogs dialogs);
  const TDialogs &Dialogs() const { return dialogs_; }
  // The windows the menus open, created with the main window in this order: the parameter
  // page Panel3 (hidden at Panel2's place), the generator list dialog TCadGer and the about box.
  Panel3 &ParameterPage() { return *panel3_; }
  TCadGer &GeneratorDialog() { return *generatorDialog_; }
  TAboutBox &AboutBox() { return *aboutBox_; }
  // The commands of the "Ferramentas" menu on parameter sets.
  TParamSetTools &ParamSetTools() { return *paramTools_; }
  // How "Cadastrar Geradores" and "Sobre ..." show their modal dialogs (exec() by default);
  // tests replace them.
  void SetGeneratorDialog(std::function<void()> show) { showGeneratorDialog_ = std::move(show); }
  void SetAboutBox(std::function<void()> show) { showAboutBox_ = std::move(show); }

  // --- "Ferramentas" -------------------------------------------------------------------------
  // "Monitorar todos os geradores" (stored, off by default): the line service polls every
  // enabled generator but the selected one, which the panel keeps polling as before.
  void SetMonitorAll(bool on);
  bool MonitoringAll() const { return monitorAll_; }
  // "Gravar histórico" (stored, on by default).
  void SetRecordHistory(bool on);
  // "Notificações na área de trabalho" (stored; off by default).
  void SetDesktopNotices(bool on);
  bool DesktopNotices() const { return desktopNotices_; }
  bool RecordingHistory() const { return recordHistory_; }
  // "Idioma" > a language: installed at once (every open window retranslates itself) and
  // stored for the next start.
  void ChooseLanguage(const QString &code);
  // "Linha Modbus...": shows the line window (created on first use).
  void LinhaModbusClick();
  // "Ferramentas" > "Procurar controladores...": the bus scan dialog (main_window_scan.cpp).
  void ProcurarControladores1Click();
  TLineWindow *LineWindow() const { return lineWindow_; }
  linewatch::TLineWatch &LineWatch() { return *watch_; }
  // The lamp on generator button `n` (1..5), shown while all units are monitored.
  widgets::TLed &GeneratorLamp(int n) const { return *lamps_.at(std::size_t(n - 1)); }

  // Runs `handler`; an exception it raises is shown in the default error box and the program
  // goes on, as with every event the window handles.
  void Guarded(const std::function<void()> &handler);

  // --- handlers, named after their controls ------------------------------------------------
  void botaoStatusChanged(bool on);
  void Timer1Timer();
  void Timer3Timer();
  void KeyClick(std::string_view key); // pt, pr, lr, dsl, lg, rst, sobe, desce, mais, menos
  void ggClick(int n);
  void FullScaleClick(std::string_view item); // N300V1Click ... N1000kW1Click
  void Sair1Click();
  void ConfigportClick();
  void Programao1Click();
  void Cadastro1Click();
  void SalvarParametros1Click();
  void CompararArquivo1Click();
  void HistoricoParametros1Click();
  void Historico1Click();
  void Operacao1Click();
  // The "Operação" window once opened, else nullptr.
  TOperationsWindow *OperationsWindow() { return operationsWindow_; }
  operations::TOperationsLog *Operations() { return operations_.get(); }
  void SetMaintenanceWarnings(bool on);
  // The history window once "Histórico..." has opened it, else nullptr.
  THistoryWindow *HistoryWindow() { return historyWindow_; }
  void Contedo1Click();
  void Sobre1Click();
  // The start-up sequence (stored settings, generator 1), then the command line's port and
  // switch. Runs once, when the window first becomes active (or right after it is first shown
  // on a desktop that never activates it).
  void FormActivate();
  bool Activated() const { return startedUp_; }

  // --- TPanelHost ----------------------------------------------------------------------------
  void SetPollTimerEnabled(bool enabled) override;
  void SetReconnectTimerEnabled(bool enabled) override;
  void SetOnlineLed(bool lit) override;
  void SetSwitch(bool on) override;
  bool EditModbusConnection(modbus::TModbusConnection &connection,
                            const z48::TText &caption) override;
  void ShowMessage(const z48::TText &text, const z48::TText &detail) override;
  void ShowComposition(const panel::TLcdComposition &composition) override;
  void ShowLcdLines(const panel::TLcdLines &lines) override;
  void ShowStatusLeds(const panel::TStatusLeds &leds) override;
  void SetGeneratorButtonChecked(int n, bool checked) override;
  void ShowNeedles(const panel::TNeedles &needles) override;
  void ShowMeterScales(const panel::TMeterScales &scales) override;

  // --- ISettingsHost -------------------------------------------------------------------------
  void CloseConnection() override;
  void SelectGenerator(int n) override;
  void RebuildGeneratorButtons() override;
  void ShowError(const std::string &message) override;

protected:
  bool event(QEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  // The menus whose texts RetranslateMenus sets.
  struct TMenus {
    QMenu *arquivo = nullptr, *config = nullptr, *volts = nullptr, *amps = nullptr,
          *watts = nullptr, *comm = nullptr, *gens = nullptr, *tools = nullptr,
          *languages = nullptr, *help = nullptr;
    QAction *sair = nullptr, *params = nullptr, *port = nullptr, *cadastro = nullptr,
            *topics = nullptr, *about = nullptr;
  };

  void CreateMenus();
  void RetranslateMenus();
  // Every text of the window in the installed language; the texts that depend on the state
  // are rendered again from it.
  void RetranslateUi();
  void WireControls();
  void CreateDialogs(QWidget *panelArea);
  void CreateParamSetTools();
  // How long a parameter write and its read-back may take before they count as unanswered.
  int ParameterWaitLimitMs() const;
  // The recording takes the outcomes of the panel's line service; it sends nothing of its own.
  void StartRecording();
  // The history file: the command line's, else the operator's.
  std::string HistoryPath() const;
  // The operations log on the history file, updated every 5 s.
  void StartOperations();
  void ShowMaintenanceLine();
  // The line watch on the panel's connection, the lamps and the stored tool settings.
  void StartLineWatch();
  void CreateToolsMenu();
  // The enabled generators and the selected one to the watch, when they changed.
  void UpdateWatchedUnits();
  void ArmServiceTimer();
  void ShowLamps();
  void UpdateLineRecording();
  QString RecordingText() const;
  void StoreLineWindowPlace();
  // Before the panel's connection goes: the watch lives on it.
  void StopLineWatch();
  class TNoticeListener;
  void StartDesktopNotices();
  void StopDesktopNotices();
  void UpdateNoticeScope();
  // A click on a notification: the window forward, that generator selected.
  void BringForward(int address);
  void StoreTool(const char *name, const QString &value);
  QString ReadTool(const char *name, const QString &fallback) const;
  static QString ReadToolIn(const QString &settingsFile, const char *name, const QString &fallback);

  TOptions options_;
  QString settingsFile_;
  TDialogs dialogs_;
  TMenus menus_;
  std::unique_ptr<panel::TRegionalSettings> ownRegional_;
  TMonitoringPanel *view_ = nullptr;
  std::unique_ptr<panel::TPanel> panel_;
  std::unique_ptr<panel::TPanelSettingsTarget> target_;
  std::unique_ptr<panel::TSettingsLifecycle> settings_;
  QTimer timer1_;
  QTimer timer3_;
  QTimer reconnectTimer_;
  bool startedUp_ = false;
  bool closed_ = false;
  Panel3 *panel3_ = nullptr;
  TCadGer *generatorDialog_ = nullptr;
  TAboutBox *aboutBox_ = nullptr;
  TParamSetTools *paramTools_ = nullptr;
  std::function<void()> showGeneratorDialog_;
  std::function<void()> showAboutBox_;
  std::unique_ptr<recording::TRecorderThread> recorder_;
  QTimer recordingTimer_;
  THistoryWindow *historyWindow_ = nullptr;
  std::unique_ptr<operations::TOperationsLog> operations_;
  QTimer operationsTimer_;
  TOperationsWindow *operationsWindow_ = nullptr;
  bool maintenanceWarnings_ = false;
  std::unique_ptr<linewatch::TLineWatch> watch_;
  std::unique_ptr<recording::TLineRecording> lineRecording_;
  QTimer serviceTimer_;
  bool monitorAll_ = false;
  bool recordHistory_ = true;
  // The generator list as the line watch and the recording last took it: at start-up and when
  // the generator dialog closed (OK or the close box). The dialog edits the panel's list at
  // once, so a half-typed address would otherwise be polled and recorded as a generator.
  panel::TGeneratorList lineList_;
  std::uint32_t pageRequests_ = 0; // the parameter page's own numbering of its requests
  std::vector<linewatch::TWatchedUnit> watchedUnits_;
  std::uint8_t watchedSelected_ = 0;
  TLineWindow *lineWindow_ = nullptr;
  TBusScanDialog *scanDialog_ = nullptr;
  std::array<widgets::TLed *, panel::kGeneratorCount> lamps_{};
  bool desktopNotices_ = false;
  linewatch::TDesktopNotices notices_;
  linewatch::TPanelEvents panelEvents_;
  std::unique_ptr<line::TLineListener> noticeListener_;
  desktop::TDesktopNotifier *notifier_ = nullptr;
  QTimer noticeTimer_;
};

} // namespace z48plus
