// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/cycle/polling_cycle.h"
#include "panel/cycle/refused_port_error.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <thread>

#include "common/port_name.h"
#include "common/port_refusal.h"
#include "modbus/modbus_error.h"
#include "panel/lcd/lcd_banners.h"

namespace panel {

namespace {
// Drives the panel's polling: connection events switch the poll timer, the Online flag and the
// LED, each tick keeps at most one live read pending, and replies pass through RegistersRead into
// the controller state that Redraw composes. A lost device closes the connection and starts a
// timer that retries the open. PendingLive and reconnecting_ carry this state between ticks, and
// events and timer ticks drive every change.
std::string FormatLogLine(const std::string &message) {
  std::string line = kPortMenuLogFormat;
  line.replace(line.find("%s"), 2, message);
  return line;
}
} // namespace

TWriteOutcome WriteOutcomeOf(modbus::TReplyStatus status) {
  switch (status) {
  case modbus::rsValidReply:
    return TWriteOutcome::woConfirmed;
  case modbus::rsExceptionReply:
    return TWriteOutcome::woExceptionReply;
  case modbus::rsInvalidReply:
    return TWriteOutcome::woInvalidReply;
  case modbus::rsNoReply:
    break;
  }
  return TWriteOutcome::woNoReply;
}

line::TRequest ParameterBlockRead() {
  line::TRequest read;
  read.Start = kParamFirstRegister;
  read.Count = kParamCount;
  return read;
}

line::TRequest ParameterBlockWrite(const TParamBlock &block) {
  line::TRequest write;
  write.Kind = line::TRequestKind::rkWriteMultipleRegisters;
  write.Start = kParamFirstRegister;
  write.Values.assign(block.begin(), block.end());
  return write;
}

TPollingCycle::TPollingCycle(TPanelHost &host, const TRegionalSettings &regional,
                             modbus::TPostFunction post)
    : Host(host), LcdComposer(regional), ReplyHandler(ControllerState),
      Service(Connection, line::TLineService::TLineUse::luPanel) {
  Connection.SetBaudRate(modbus::br9600);
  Connection.SetParity(modbus::psNone);
  if (post)
    Connection.SetPostFunction(std::move(post));
  Connection.OnAfterOpen = [this](modbus::TModbusConnection &) { ConnectionOpened(); };
  Connection.OnBeforeClose = [this](modbus::TModbusConnection &) { ConnectionClosing(); };
  Connection.OnAfterClose = [this](modbus::TModbusConnection &) { ConnectionClosed(); };
  Connection.OnDeviceLost = [this](modbus::TModbusConnection &, int error,
                                   const std::string &reason) { DeviceLost(error, reason); };
  Connection.OnFrameSend = [this](modbus::TModbusConnection &, const modbus::TFrameData &data) {
    LogFrame(data, 1);
  };
  Connection.OnFrameReceive = [this](modbus::TModbusConnection &, const modbus::TFrameData &data) {
    LogFrame(data, 0);
  };

  // Once the connection counts as active: the monitored units' polls start (the selected
  // unit's come from the tick).
  openedObserver_ = Connection.AddOpenedObserver([this] { Service.Start(); });
  ReplyHandler.OnStatusLeds = [this](const TStatusLeds &leds) { Host.ShowStatusLeds(leds); };
}

TPollingCycle::~TPollingCycle() {
  Connection.RemoveOpenedObserver(openedObserver_);
  Connection.OnAfterOpen = nullptr;
  Connection.OnBeforeClose = nullptr;
  Connection.OnAfterClose = nullptr;
  Connection.OnDeviceLost = nullptr;
  Connection.OnFrameSend = nullptr;
  Connection.OnFrameReceive = nullptr;
}

// The operator's choice overrides a running reconnection. Stopping it first keeps a later tick
// from reopening a port that was just switched off.
void TPollingCycle::SetOnline(bool on) {
  StopReconnecting();
  if (on)
    GoOnline();
  else
    GoOffline();
}

void TPollingCycle::GoOnline() {
  // A port held by a program that is going away (the panel started again while its previous
  // run still closes, or was killed a moment ago) is free a moment later: waiting for it
  // beats a dialog about a port that works. Only a busy port is waited for, and not long.
  const auto giveUp = std::chrono::steady_clock::now() + kBusyPortWait;
  for (;;) {
    try {
      Connection.Open();
      return;
    } catch (...) {
      // Fall through to the settings dialog: the operator may pick another port.
    }
    if (Connection.LastOpenErrorCode() != EBUSY || std::chrono::steady_clock::now() >= giveUp)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  try {
    if (!Host.EditModbusConnection(Connection, z48::TText("cycle", kSwitchOnDialogCaption)))
      return; // Cancel: switch stays on, nothing is polled until it is turned off and on again
    Connection.Open();
    RunState.Page = kFirstPage;
  } catch (...) {
    Host.ShowMessage(z48::TText("cycle", kPortCannotOpenMessage), RefusalDetail());
    Host.SetSwitch(false);
  }
}

z48::TText TPollingCycle::RefusalDetail() const {
  // The system's reason for the last refused open, in the panel's language; none when the
  // open failed for another cause.
  if (Connection.LastOpenErrorCode() == 0)
    return {};
  return serialports::ExplainRefusedPortText(serialports::ResolvePortName(Connection.Port()),
                                             Connection.LastOpenErrorCode());
}

void TPollingCycle::GoOffline() {
  try {
    Connection.Close();
  } catch (...) {
    // A failing close leaves nothing the operator could act on.
  }
}

void TPollingCycle::ConnectionOpened() {
  Host.SetPollTimerEnabled(true);
  RunState.Online = true;
  Host.SetOnlineLed(true);
}

void TPollingCycle::DeviceLost(int, const std::string &) {
  if (!Connection.Active())
    return;
  // Every unit on the line is lost at once, the selected one included; the reopened line asks
  // them all again.
  Service.LineLost();
  GoOffline();
  reconnecting_ = true;
  Host.SetReconnectTimerEnabled(true);
}

void TPollingCycle::ReconnectTick() {
  if (!reconnecting_) {
    Host.SetReconnectTimerEnabled(false);
    return;
  }
  try {
    Connection.Open();
  } catch (...) {
    return; // still gone: the next tick tries again
  }
  StopReconnecting();
}

void TPollingCycle::StopReconnecting() {
  if (!reconnecting_)
    return;
  reconnecting_ = false;
  Host.SetReconnectTimerEnabled(false);
}

void TPollingCycle::ConnectionClosing() {
  Host.SetPollTimerEnabled(false);
  Service.Stop();
}

void TPollingCycle::ConnectionClosed() {
  PendingLive.reset(); // the line service dropped what waited
  ControllerState.AlarmCode = 0;
  RunState.Online = false;
  Host.SetOnlineLed(false);
  ClearImage(ControllerState);
  // No composition runs while off-line, so the Alarme LED would flash on for an alarm that is
  // no longer known: a composition of nothing but the indicator puts it out.
  Host.ShowComposition(TLcdComposition{});
  Host.ShowLcdLines(
      TLcdLines{std::string(kOfflineBannerLine1), OfflineBannerLine2(kMakerWebAddress)});
  if (OnConnectionClosed)
    OnConnectionClosed();
}

void TPollingCycle::PollTick() {
  if (RunState.Online) {
    ExpirePendingLive();
    if (!PendingLive) {
      const std::uint64_t number = ++polls_;
      line::TRequest read;
      read.Start = kLiveFirstReg;
      read.Count = kLiveRegCount;
      read.Address = selected_;
      // The tick's own pace: it takes turns with the monitored units' polls.
      Queue(
          read,
          [this, number](const line::TReply &reply) {
            if (PendingLive && PendingLive->Number == number)
              PendingLive.reset();
            RegistersRead(reply.Info, reply.Start, reply.Count, reply.Values);
          },
          true, true);
      PendingLive = TPendingLive{number, selected_, 0};
    }
  }
  // A transaction the link never handed back is given up on here at the latest.
  Service.Pump();
  Redraw();
}

void TPollingCycle::SetSelectedAddress(int address) {
  if (address < modbus::MinServerAddress || address > modbus::MaxServerAddress)
    throw modbus::EModbusError::Format(modbus::SValueOutOfRange, modbus::MinServerAddress,
                                       modbus::MaxServerAddress);
  selected_ = static_cast<std::uint8_t>(address);
}

void TPollingCycle::Submit(const line::TRequest &request, line::TReplyHandler done) {
  Queue(request, std::move(done), false);
}

void TPollingCycle::SubmitToSelected(line::TRequest request, line::TReplyHandler done) {
  request.Address = selected_;
  Queue(request, std::move(done), true);
}

void TPollingCycle::Queue(const line::TRequest &request, line::TReplyHandler done, bool selected,
                          bool poll) {
  if (!Connection.Active())
    throw modbus::EModbusError(modbus::SNoActiveConnection);
  auto handler = [this, selected, done = std::move(done)](const line::TReply &reply) {
    // Dropped before it ran (Attempts 0): the link freed such a one without an event.
    if (reply.Info.Attempts == 0 && reply.Info.ReplyStatus == modbus::rsNoReply)
      return;
    // A reply for the generator selected before a switch reaches nobody, as with the one
    // client of the panel's design that had moved on to the new address; its outcome is
    // still the line's.
    if (selected && reply.Info.ServerAddress != selected_)
      return;
    if (done)
      done(reply);
  };
  if (poll)
    Service.SubmitPoll(request, std::move(handler));
  else
    Service.Submit(request, std::move(handler));
}

void TPollingCycle::ExpirePendingLive() {
  if (!PendingLive)
    return;
  // The longest a transaction can take: every attempt's send and receive time-outs and the
  // pause after it, rounded up to whole ticks, and one tick more for the hand-over.
  const std::uint64_t attemptMs = std::uint64_t(Connection.SendTimeout()) +
                                  Connection.ReceiveTimeout() + Connection.RefetchDelay();
  const std::uint64_t worstMs = attemptMs * Connection.MaxRetries();
  const std::uint64_t limit = (worstMs + 999) / 1000 + 1;
  ++PendingLive->Ticks;
  if (PendingLive->ServerAddress != selected_ || std::uint64_t(PendingLive->Ticks) > limit)
    PendingLive.reset();
}

void TPollingCycle::ConfigurePort() {
  try {
    if (Host.EditModbusConnection(Connection, z48::TText("cycle", kPortMenuDialogCaption))) {
      StopReconnecting();
      Connection.Open();
      Connection.Close();
    }
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    const std::string message = modbus::ExceptionMessage(error);
    Log.push_back(FormatLogLine(message));
    Host.SetSwitch(false);
    // A refused open (the trial's, or the dialog's reopening) carries the system's reason, as
    // the switch's path gives it; the code is that of the last open, which is this one.
    if (message == modbus::SCouldNotOpenPort)
      if (z48::TText detail = RefusalDetail(); !detail.Empty())
        throw TRefusedPortError(message, detail);
    std::rethrow_exception(error);
  }
}

void TPollingCycle::Redraw() {
  Host.ShowComposition(
      LcdComposer.display(RunState.Online, RunState.Page, RunState.ClearLcd, ControllerState));
}

void TPollingCycle::RegistersRead(const modbus::TTransactionInfo &info, modbus::Word startReg,
                                  modbus::Word regCount, const modbus::TRegValues &values) {
  ReplyHandler.HoldingRegistersRead(startReg, regCount, values,
                                    info.ReplyStatus == modbus::rsValidReply);
}

void TPollingCycle::LogFrame(const modbus::TFrameData &, int) const {}

} // namespace panel
