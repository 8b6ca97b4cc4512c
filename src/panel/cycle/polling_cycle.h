// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel's heartbeat: the on-line switch that opens and closes the connection, the
// one-second poll and LCD redraw, the port settings menu, and the reply handler binding.
// Owns the connection, the line service (the only sender on it: the polls, keys and parameter
// requests all go through it), the controller state and the run state for the panel's life.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "controller/controller_state.h"
#include "controller/live_block.h"
#include "line/line_service.h"
#include "modbus/modbus_connection.h"
#include "panel/cycle/panel_host.h"
#include "panel/cycle/run_state.h"
#include "panel/lcd/lcd_composer.h"
#include "panel/lcd/regional_settings.h"
#include "panel/params/parameter_page_flow.h"

namespace panel {

// Captions of the connection settings dialog and the texts this cycle shows (translated by the
// window, context "cycle") or logs.
inline constexpr const char *kSwitchOnDialogCaption = Z48_NOOP("cycle", "Configurações Modbus");
// How long switching on waits for a busy port (another program still holding it) before it
// falls back to the settings dialog.
inline constexpr std::chrono::milliseconds kBusyPortWait{1500};
inline constexpr const char *kPortMenuDialogCaption = Z48_NOOP("cycle", "Conexão Modbus");
inline constexpr const char *kPortCannotOpenMessage =
    Z48_NOOP("cycle", "Porta selecionada não pode ser aberta.");
inline constexpr const char *kPortMenuLogFormat = "Failed to open Modbus connection. %s\r\n";

// How a write's reply reads to the parameter page and the parameter-set commands.
TWriteOutcome WriteOutcomeOf(modbus::TReplyStatus status);
// The parameter block's read (registers 401 to 447) and its write of `block` whole.
line::TRequest ParameterBlockRead();
line::TRequest ParameterBlockWrite(const TParamBlock &block);

class TPollingCycle {
public:
  // The connection gets 9600 baud and no parity over its defaults, and the panel's handlers;
  // `post` hands the link's results to the main thread (empty: the connection's own queue,
  // drained by ModbusConnection1().ProcessMessages()). Run state as at window creation:
  // off-line, page 1. `host` and `regional` must outlive the cycle.
  TPollingCycle(TPanelHost &host, const TRegionalSettings &regional,
                modbus::TPostFunction post = {});
  // Detaches the handlers first, so closing the connection on the way out calls back nothing.
  ~TPollingCycle();
  TPollingCycle(const TPollingCycle &) = delete;
  TPollingCycle &operator=(const TPollingCycle &) = delete;

  // The rocker switch changed to `on` (by the operator or by the program).
  // On: opens the connection; if that fails, the settings dialog "Configurações Modbus", and
  // after OK a second open that sets Page 1 on success; Cancel leaves the switch on and the
  // panel closed. A failing dialog or second open shows "Porta selecionada não pode ser
  // aberta." and turns the switch off. Off: closes the connection, swallowing any error.
  // Either way the recovery of a lost port ends.
  // Raises nothing of its own; errors of the host's message box or switch pass on.
  void SetOnline(bool on);

  void ConnectionOpened(); // Timer1 on, Online, LED on
  // The link found the port's device gone (a USB adapter pulled): the connection is closed
  // (LED off, the off-line banner), the switch stays on, and the port is opened again every
  // 2 seconds until it works; polling then resumes by itself on the page it was on. No box
  // is shown, so that an unattended panel recovers. Raises nothing.
  void DeviceLost(int error, const std::string &reason);
  // The 2-second tick while the port is being recovered: one open, resolving the port name
  // afresh (a link such as /dev/serial/by-id/... may point to another device now). Success
  // stops the attempts. Raises nothing.
  void ReconnectTick();
  // Whether a lost port is being opened again.
  bool Reconnecting() const { return reconnecting_; }
  void ConnectionClosing(); // Timer1 off
  // Off-line reset: AlarmCode 0, Online false, LED off, register image cleared, the off-line
  // banner on both LCD lines. Page, Mode and the other decoded fields stay.
  void ConnectionClosed();

  // Timer1, every second: while on-line submits the read of the selected unit's live block
  // unless the last one is still waiting, then composes the LCD, on-line or not. A silent
  // controller would otherwise pile up a poll per second behind the retries, and when it
  // answered again the LCD would trail behind and a parameter read would wait behind the pile.
  // A poll for another address than the selected one (a generator switch since) no longer
  // counts as waiting, nor does one older than the link's time-outs and retries allow. Raises
  // what the service's Submit raises.
  void PollTick();
  // Whether a live read queued by PollTick has not come back yet.
  bool LiveReadWaiting() const { return PendingLive.has_value(); }

  // Menu "Configurar Porta Serial": the dialog "Conexão Modbus", and after OK (which also ends
  // the recovery of a lost port) an open and a close as a trial of the settings (an open connection
  // only closes: the panel goes off-line, the switch stays on). Any error is logged to LogMemo,
  // turns the switch off, and is raised again for the application's error report.
  void ConfigurePort();

  // One LCD composition with Page and ClearLcd, shown by the host. Raises nothing.
  void Redraw();

  // Reply handler of the live block and the parameter block.
  void RegistersRead(const modbus::TTransactionInfo &info, modbus::Word startReg,
                     modbus::Word regCount, const modbus::TRegValues &values);
  // Frame hook of the connection: the panel keeps no frame log, so it does nothing.
  void LogFrame(const modbus::TFrameData &data, int sent) const;

  // The generator the panel shows: its polls, keys and parameter requests go to this address
  // (1 at creation). Raises "Value must be between 1 and 247" as the link did for another.
  void SetSelectedAddress(int address);
  std::uint8_t SelectedAddress() const { return selected_; }
  // Submits `request` for the next free slot on the line; `done` gets its reply on this
  // thread. A request the line never ran (the connection closed or the line was lost first)
  // calls nothing, as the link freed such a transaction without an event. Raises
  // std::invalid_argument for a request the link would refuse and "There is no active
  // connection" while off-line.
  void Submit(const line::TRequest &request, line::TReplyHandler done);
  // The same addressed to the selected generator.
  void SubmitToSelected(line::TRequest request, line::TReplyHandler done);

  modbus::TModbusConnection &ModbusConnection1() { return Connection; }
  line::TLineService &Line() { return Service; }
  TControllerState &State() { return ControllerState; }
  TRunState &Run() { return RunState; }
  TLcdComposer &Composer() { return LcdComposer; }
  // Routing of delivered blocks; OnParameterBlock is where the parameter page plugs in.
  TLiveBlockHandler &Replies() { return ReplyHandler; }
  // Told after every close (the parameter page and the parameter-set commands end their wait).
  std::function<void()> OnConnectionClosed;
  // The hidden error list of the port settings menu; nothing shows it.
  const std::vector<std::string> &LogMemo() const { return Log; }

private:
  void GoOnline();
  void GoOffline();
  z48::TText RefusalDetail() const;
  // Ends the attempts to open a lost port again (the switch turned, the port dialog confirmed).
  void StopReconnecting();
  // Submit's work: `selected` drops a reply once another generator is selected, `poll` queues
  // it as the tick's poll (SubmitPoll) instead of a request.
  void Queue(const line::TRequest &request, line::TReplyHandler done, bool selected,
             bool poll = false);
  // Forgets the waiting live read when it can no longer come back to this client.
  void ExpirePendingLive();

  struct TPendingLive {
    std::uint64_t Number; // the cycle's own count of its polls
    std::uint8_t ServerAddress;
    int Ticks; // ticks seen since it was queued
  };
  std::uint64_t polls_ = 0;
  std::uint8_t selected_ = 1;
  std::optional<TPendingLive> PendingLive;
  bool reconnecting_ = false;

  TPanelHost &Host;
  TControllerState ControllerState;
  TRunState RunState;
  TLcdComposer LcdComposer;
  TLiveBlockHandler ReplyHandler;
  std::vector<std::string> Log;
  // The service unbinds from the connection in its destructor, so it goes first.
  modbus::TModbusConnection Connection;
  line::TLineService Service;
  modbus::TModbusConnection::TObserverId openedObserver_ = 0;
};

} // namespace panel
