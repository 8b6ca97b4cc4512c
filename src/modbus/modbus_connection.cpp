// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modbus_connection.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <mutex>
#include <system_error>

#include "common/port_name.h"
#include "common/port_refusal.h"
#include "modbus/bound_client.h"
#include "modbus/modbus_error.h"
#include "modbus/transaction_thread.h"

namespace modbus {

// Runs one Modbus link over either a serial line or a network socket, with device_ pointing at the
// one in use. While the link is open a transaction thread works through what clients pass to
// QueueTransaction, and the Deliver methods bring finished transactions, frames and connection
// reports back to clients, event handlers and observers. Opening sets the device up before the
// thread starts, and closing ends the thread before the device goes, because the thread works on
// that device. Timing values read by both sides are kept under timingLock_. Reports carry the
// number of the opening they belong to, so that late ones from an earlier opening are dropped.
std::string ExceptionMessage(const std::exception_ptr &error) {
  try {
    // Rethrowing a null exception_ptr is undefined, so a null one falls through to the default
    // text, as does anything thrown that is not a std::exception.
    if (error)
      std::rethrow_exception(error);
  } catch (const std::exception &e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown exception";
}

TModbusConnection::TModbusConnection() {
  // Non-blocking, so that ResetStopEvent returns at once even when nothing was signalled;
  // close-on-exec keeps the descriptor out of programs started from this process.
  stopEvent_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (stopEvent_ < 0)
    throw std::system_error(errno, std::generic_category(), "eventfd");
}

TModbusConnection::~TModbusConnection() {
  // Set before Close, so that ClosePort skips the closed observers and the Deliver methods ignore
  // whatever still arrives.
  destroying_ = true;
  try {
    Close();
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
  // A handler that raised may have left the port open: nothing may outlive this object.
  thread_.reset();
  serial_.Close();
  socket_.Close();
  // Copy: a client's notification must not disturb the walk.
  const std::vector<TBoundClient *> clients = clients_;
  // Emptied before the walk, so a client that calls UnregisterClient from its notification finds
  // nothing left to erase.
  clients_.clear();
  for (TBoundClient *client : clients)
    client->ConnectionDestroyed();
  ::close(stopEvent_);
}

// --- open state ---------------------------------------------------------------------------------

void TModbusConnection::SetActive(bool value) {
  // While loading, the wish is only remembered. Port and line settings may still be on their way,
  // and Loaded applies the value once they are in.
  if (loading_) {
    streamedActive_ = value;
    return;
  }
  if (value == active_)
    return;
  // At design time only the flag changes; no port is opened and no thread is started.
  if (designing_) {
    active_ = value;
    return;
  }
  if (value)
    OpenPort();
  else
    ClosePort();
}

void TModbusConnection::OpenPort() {
  // Runs before port_ is parsed, so the port name as the handler leaves it is the one that gets
  // opened. A handler that raises stops the opening with nothing to undo.
  DoBeforeOpen();
  // Parsed afresh at each opening; an empty result means port_ names a serial device.
  network_ = ParseNetworkPort(port_);
  if (network_) {
    OpenNetworkPort();
    return;
  }
  device_ = &serial_;
  const std::string path = serialports::ResolvePortName(port_);
  // Open returns 0 or an errno value. The details are kept in the lastOpenError fields, because
  // the exception itself carries only a general message.
  if (const int error = serial_.Open(path); error != 0) {
    lastOpenErrorCode_ = error;
    // One look for the holder of a busy port serves both languages.
    std::optional<serialports::TPortHolder> holder;
    if (error == EBUSY || error == EWOULDBLOCK)
      holder = serialports::FindPortHolder(path);
    // Points into the local optional, and is null when the error was not a busy port or no holder
    // was found.
    const serialports::TPortHolder *who = holder ? &*holder : nullptr;
    lastOpenError_ =
        serialports::ExplainOpenFailure(path, error, serialports::TLanguage::English, who);
    lastOpenErrorText_ = serialports::ExplainOpenFailureText(path, error, who);
    throw EModbusError(SCouldNotOpenPort);
  }
  // Cleared on success, so that an earlier failure is not shown for a port that is now open.
  lastOpenError_.clear();
  lastOpenErrorText_ = {};
  lastOpenErrorCode_ = 0;
  // The driver queues, read time-outs and event mask of other serial layers have no counterpart
  // here: termios queues are fixed, reads never block (VMIN/VTIME 0, set with the line settings)
  // and every wait is a poll.
  try {
    ApplyLineSettings();
    UpdateSilentTime();
    ++openCount_; // before the thread starts: its reports carry this number
    thread_ = std::make_unique<TTransactionThread>(*this);
    DoAfterOpen();
  } catch (...) {
    // Also when OnAfterOpen raises: a port left open behind Active false could never be closed
    // or opened again.
    thread_.reset();
    serial_.Close();
    throw;
  }
  // Turns true only after OnAfterOpen has returned, so a handler that raises leaves the connection
  // closed and the opened observers untold.
  active_ = true;
  NotifyOpened();
}

void TModbusConnection::NotifyOpened() {
  Notify(openedObservers_, [](const TConnectionObserver &observer) { observer(); });
}

// Every failure path resets network_, because MakeLineFormat, WireFraming and DeviceLostReason
// take its presence to mean that the link is a network one.
void TModbusConnection::OpenNetworkPort() {
  if (!network_->Problem.empty()) {
    lastOpenErrorCode_ = EINVAL;
    lastOpenError_ = network_->Problem;
    lastOpenErrorText_ = network_->ProblemText;
    network_.reset();
    throw EModbusError(SCouldNotOpenPort);
  }
  // Checked before the thread starts. The rest of the network path relies on it: WireFraming, for
  // one, returns wfRtu for RTU over TCP only because the mode is known to be tmRTU here.
  if (TransmissionMode() != tmRTU || ConnectionMode() != cmClient) {
    lastOpenErrorCode_ = EINVAL;
    lastOpenError_ = port_ + ": a network port carries RTU frames to servers; ASCII framing and "
                             "server mode need a serial line";
    lastOpenErrorText_ = Z48_TEXT("common", "%1: %2")
                             .Arg(port_)
                             .Arg(Z48_TEXT("modbus", "uma porta de rede leva quadros RTU a "
                                                     "servidores; o modo ASCII e o modo "
                                                     "servidor precisam de uma linha serial"));
    network_.reset();
    throw EModbusError(SCouldNotOpenPort);
  }
  lastOpenError_.clear();
  lastOpenErrorText_ = {};
  lastOpenErrorCode_ = 0;
  device_ = &socket_;
  try {
    UpdateSilentTime();
    ++openCount_; // before the thread starts: its reports carry this number
    // The thread connects; OnAfterOpen or OnDeviceLost comes from there.
    thread_ = std::make_unique<TTransactionThread>(*this);
  } catch (...) {
    // The thread goes first because it uses the socket; then device_ and network_ return to their
    // serial state.
    thread_.reset();
    socket_.Close();
    device_ = &serial_;
    network_.reset();
    throw;
  }
  // Set once the thread exists, not once the server has answered. DeliverConnected and
  // DeliverDeviceLost ignore reports while this is false, so the result of the connect would
  // otherwise be lost.
  active_ = true;
}

int TModbusConnection::ConnectNetwork(std::string &problem) {
  // A gateway on the site's network answers a connect within milliseconds; one that has not in
  // 3 s is reported as lost, and the caller's retry takes over.
  constexpr std::uint32_t ConnectTimeoutMs = 3000;
  // A serial port gives EINVAL and leaves `problem` untouched.
  if (!network_)
    return EINVAL;
  return socket_.Connect(network_->Host, network_->Port, ConnectTimeoutMs, stopEvent_, problem);
}

std::string TModbusConnection::DeviceLostReason() const {
  // Port may change only while the connection is closed, so reading it here is safe.
  if (network_)
    return socket_.LostReason();
  // Joins the port name with the system's text for the errno value: ENODEV on /dev/ttyUSB0 reads
  // "/dev/ttyUSB0: No such device".
  return port_ + ": " + std::generic_category().message(device_->LostError());
}

void TModbusConnection::DeliverConnected(std::uint64_t openCount) {
  // The count catches a close and reopen in between. If opening 4 was closed and opening 5 is
  // running, a report stamped 4 is dropped although active_ is true.
  if (!active_ || destroying_ || openCount != openCount_)
    return;
  try {
    // Unlike on the serial path, a handler that raises does not undo the opening: the error is
    // reported and the opened observers are still told.
    DoAfterOpen();
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
  // OnAfterOpen may have closed the connection again.
  if (active_ && !destroying_ && openCount == openCount_)
    NotifyOpened();
}

void TModbusConnection::ClosePort() {
  // Runs while port and thread are still working. If the handler raises, the rest is skipped and
  // the connection stays open.
  DoBeforeClose();
  // The transaction in hand finishes; what is still queued is freed without events.
  thread_.reset();
  device_->Close();
  // A closed connection points at the serial device again, so device_ is never left on the closed
  // socket.
  device_ = &serial_;
  try {
    DoAfterClose();
  } catch (...) {
    active_ = false; // the port is closed whatever the handler did
    if (!destroying_)
      Notify(closedObservers_, [](const TConnectionObserver &observer) { observer(); });
    throw;
  }
  active_ = false;
  if (!destroying_)
    Notify(closedObservers_, [](const TConnectionObserver &observer) { observer(); });
}

void TModbusConnection::Loaded() {
  // Must come before SetActive, which would otherwise store the value again and open nothing.
  loading_ = false;
  try {
    SetActive(streamedActive_);
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
}

void TModbusConnection::CheckInactive() const {
  if (Live())
    throw EModbusError(SConnectionMustNotBeActive);
}

void TModbusConnection::CheckActive() const {
  if (!Live())
    throw EModbusError(SConnectionMustBeActive);
}

// --- properties ---------------------------------------------------------------------------------

void TModbusConnection::LineSettingChanged() {
  // The silent time follows the line settings because it is counted in characters, whose duration
  // depends on rate, data bits, parity and stop bits. On a closed connection the new value simply
  // waits for the next opening.
  if (Live()) {
    ApplyLineSettings();
    UpdateSilentTime();
  }
}

void TModbusConnection::SetBaudRate(TBaudRate value) {
  if (value == baudRate_)
    return;
  baudRate_ = value;
  LineSettingChanged();
}

void TModbusConnection::SetCustomBaudRate(std::uint32_t value) {
  if (value == customBaudRate_)
    return;
  customBaudRate_ = value;
  // A new custom rate also selects brCustom, so no separate call to SetBaudRate is needed.
  baudRate_ = brCustom;
  LineSettingChanged();
}

void TModbusConnection::SetDataBits(TDataBits value) {
  if (value == dataBits_)
    return;
  dataBits_ = value;
  LineSettingChanged();
}

void TModbusConnection::SetParity(TParityScheme value) {
  if (value == parity_)
    return;
  parity_ = value;
  LineSettingChanged();
}

void TModbusConnection::SetStopBits(TStopBits value) {
  if (value == stopBits_)
    return;
  stopBits_ = value;
  LineSettingChanged();
}

void TModbusConnection::SetConnectionMode(TConnectionMode value) {
  // The comparison comes before the check, so assigning the present value never raises, even on an
  // open connection. The setters below that call CheckInactive keep the same order.
  if (value == ConnectionMode())
    return;
  CheckInactive();
  SetFramingConnectionMode(value);
}

void TModbusConnection::SetTransmissionMode(TTransmissionMode value) {
  if (value == TransmissionMode())
    return;
  CheckInactive();
  SetFramingTransmissionMode(value);
}

void TModbusConnection::SetPort(const TSerialPort &value) {
  if (value == port_)
    return;
  CheckInactive();
  port_ = value;
}

void TModbusConnection::SetFlowControl(TFlowControl value) {
  if (value == flowControl_)
    return;
  CheckInactive();
  flowControl_ = value;
}

void TModbusConnection::SetDTREnabled(bool value) {
  if (value == dtrEnabled_)
    return;
  CheckInactive();
  dtrEnabled_ = value;
}

void TModbusConnection::SetRTSEnabled(bool value) {
  if (value == rtsEnabled_)
    return;
  CheckInactive();
  rtsEnabled_ = value;
}

bool TModbusConnection::EchoQueryBeforeReply() const {
  // Read under the lock too: the thread reads it while the main thread may be writing it.
  std::shared_lock lock(timingLock_);
  return echoQueryBeforeReply_;
}

void TModbusConnection::SetEchoQueryBeforeReply(bool value) {
  std::unique_lock lock(timingLock_);
  echoQueryBeforeReply_ = value;
}

std::uint32_t TModbusConnection::MaxRetries() const {
  std::shared_lock lock(timingLock_);
  return maxRetries_;
}

void TModbusConnection::SetMaxRetries(std::uint32_t value) {
  // At least one is required; the upper bound in the message is simply the largest 32-bit value.
  // The check precedes the lock, so a refused value changes nothing.
  if (value == 0)
    throw EModbusError::Format(SValueOutOfRange, 1, 4294967295u);
  std::unique_lock lock(timingLock_);
  maxRetries_ = value;
}

std::uint32_t TModbusConnection::ReceiveTimeout() const {
  std::shared_lock lock(timingLock_);
  return receiveTimeout_;
}

// No CheckInactive here: the timing values may change while the port is open, which is why setters
// take the lock exclusively and getters share it.
void TModbusConnection::SetReceiveTimeout(std::uint32_t value) {
  std::unique_lock lock(timingLock_);
  receiveTimeout_ = value;
}

std::uint32_t TModbusConnection::RefetchDelay() const {
  std::shared_lock lock(timingLock_);
  return refetchDelay_;
}

void TModbusConnection::SetRefetchDelay(std::uint32_t value) {
  std::unique_lock lock(timingLock_);
  refetchDelay_ = value;
}

std::uint32_t TModbusConnection::SendTimeout() const {
  std::shared_lock lock(timingLock_);
  return sendTimeout_;
}

void TModbusConnection::SetSendTimeout(std::uint32_t value) {
  std::unique_lock lock(timingLock_);
  sendTimeout_ = value;
}

std::uint32_t TModbusConnection::TurnaroundDelay() const {
  std::shared_lock lock(timingLock_);
  return turnaroundDelay_;
}

void TModbusConnection::SetTurnaroundDelay(std::uint32_t value) {
  std::unique_lock lock(timingLock_);
  turnaroundDelay_ = value;
}

void TModbusConnection::SetSilentInterval(std::uint32_t value) {
  if (value == silentInterval_)
    return;
  // Stored without the lock. UpdateSilentTime turns it into silentTime_, and that derived value is
  // the one written under the lock.
  silentInterval_ = value;
  if (Live())
    UpdateSilentTime();
}

bool TModbusConnection::ReplyEndsByLength() const {
  std::shared_lock lock(timingLock_);
  return replyEndsByLength_;
}

void TModbusConnection::SetReplyEndsByLength(bool value) {
  std::unique_lock lock(timingLock_);
  replyEndsByLength_ = value;
}

std::uint32_t TModbusConnection::SilentTime() const {
  std::shared_lock lock(timingLock_);
  return silentTime_;
}

void TModbusConnection::SetThreadPriority(TThreadPriority value) {
  if (value == threadPriority_)
    return;
  threadPriority_ = value;
  // Without a running thread the priority is only remembered.
  if (thread_)
    thread_->SetPriority(value);
}

// --- events -------------------------------------------------------------------------------------

void TModbusConnection::DoAfterClose() {
  // The Do methods let a handler's exception pass. The caller decides what it means: OpenPort
  // undoes the opening, ClosePort finishes and rethrows, and the Deliver methods report it and go
  // on.
  if (OnAfterClose)
    OnAfterClose(*this);
}

void TModbusConnection::DoAfterOpen() {
  if (OnAfterOpen)
    OnAfterOpen(*this);
}

void TModbusConnection::DoBeforeClose() {
  if (OnBeforeClose)
    OnBeforeClose(*this);
}

void TModbusConnection::DoBeforeOpen() {
  if (OnBeforeOpen)
    OnBeforeOpen(*this);
}

void TModbusConnection::DoFrameReceive(const TFrameData &data) {
  if (OnFrameReceive)
    OnFrameReceive(*this, data);
}

void TModbusConnection::DoFrameSend(const TFrameData &data) {
  if (OnFrameSend)
    OnFrameSend(*this, data);
}

void TModbusConnection::HandleApplicationException(const std::exception_ptr &error) {
  // A handler that returns normally has dealt with the error and nothing is printed. If it raises,
  // its own failure is printed first and the original error after it, so neither is lost.
  try {
    if (ExceptionHandler) {
      ExceptionHandler(*this, error);
      return;
    }
  } catch (...) {
    std::cerr << "Modbus link: exception handler failed: "
              << ExceptionMessage(std::current_exception()) << "\n";
  }
  std::cerr << "Modbus link: " << ExceptionMessage(error) << "\n";
}

// --- hand-over ----------------------------------------------------------------------------------

void TModbusConnection::SetPostFunction(TPostFunction post) {
  // The way results are handed over stays fixed for as long as the connection is active.
  if (active_)
    throw EModbusError(SConnectionMustNotBeActive);
  dispatch_.SetPostFunction(std::move(post));
}

std::size_t TModbusConnection::ProcessMessages(std::chrono::milliseconds wait) {
  try {
    return dispatch_.ProcessMessages(wait);
  } catch (...) {
    // The deliveries catch their own; this is the queue itself failing.
    HandleApplicationException(std::current_exception());
    return 0;
  }
}

void TModbusConnection::DeliverTransaction(std::unique_ptr<TModbusTransaction> transaction) {
  if (!transaction)
    return;
  try {
    // The first registered client with the address gets the reply: with clients at 3, 7 and 7, one
    // for server 7 goes to the second. The lookup happens on arrival, so a client that has
    // unregistered since the request is not touched. The transaction is freed on return, whether
    // or not anyone took it.
    const auto match = std::find_if(clients_.begin(), clients_.end(), [&](TBoundClient *c) {
      return c->ServerAddress() == transaction->Info.ServerAddress;
    });
    // A transaction that arrives after Close finds the connection inactive: freed, no event.
    if (match != clients_.end() && active_ && !destroying_)
      (*match)->ProcessReply(*transaction);
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
}

void TModbusConnection::DoDeviceLost(int error, const std::string &reason) {
  if (OnDeviceLost)
    OnDeviceLost(*this, error, reason);
}

void TModbusConnection::DeliverDeviceLost(std::uint64_t openCount, int error,
                                          const std::string &reason) {
  // Reports of an earlier opening are dropped here too. Nothing below closes the connection:
  // active_ stays true unless a handler or observer closes it.
  if (!active_ || destroying_ || openCount != openCount_)
    return;
  if (network_) {
    // A failed connect is this port's failure to open: the operator's dialog shows why.
    lastOpenErrorCode_ = error;
    lastOpenError_ = reason;
    lastOpenErrorText_ = z48::TText::Verbatim(reason);
  }
  try {
    DoDeviceLost(error, reason);
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
  // Reached even when the event handler raised, so observers do not depend on it.
  Notify(lostObservers_, [&](const TDeviceLostObserver &observer) { observer(error, reason); });
}

void TModbusConnection::DeliverFrame(bool sent, std::unique_ptr<TFrameData> data,
                                     std::chrono::steady_clock::time_point at,
                                     const TFrameTransaction &transaction) {
  if (!data)
    return;
  try {
    if (sent)
      DoFrameSend(*data);
    else
      DoFrameReceive(*data);
  } catch (...) {
    HandleApplicationException(std::current_exception());
  }
  // The frame is built from *data, which this method owns until it returns, so the bytes last
  // through the whole notification.
  const TLinkFrame frame{sent, *data, at, transaction};
  Notify(frameObservers_, [&](const TFrameObserver &observer) { observer(frame); });
}

// --- observers ----------------------------------------------------------------------------------

template <typename TObserver, typename TCall>
void TModbusConnection::Notify(std::vector<std::pair<TObserverId, TObserver>> &observers,
                               const TCall &call) {
  if (observers.empty())
    return;
  // By id, looked up afresh each time: an observer may remove itself or another meanwhile.
  std::vector<TObserverId> ids;
  ids.reserve(observers.size());
  for (const auto &entry : observers)
    ids.push_back(entry.first);
  // With ids 1, 2 and 3, if observer 1 removes 2, the lookup for 2 fails and 3 is called next. An
  // observer added during the walk is not in the id list and is first called by the next
  // notification.
  for (const TObserverId id : ids) {
    auto it = std::find_if(observers.begin(), observers.end(),
                           [id](const auto &entry) { return entry.first == id; });
    if (it == observers.end())
      continue;
    const TObserver observer = it->second; // kept alive should it remove itself
    // Caught for each observer separately, so one that raises does not keep the later ones from
    // being called.
    try {
      call(observer);
    } catch (...) {
      HandleApplicationException(std::current_exception());
    }
  }
}

template <typename TObserver>
TModbusConnection::TObserverId
TModbusConnection::AddObserver(std::vector<std::pair<TObserverId, TObserver>> &observers,
                               TObserver observer) {
  // One counter serves all the observer lists, so an id from one list does not normally match an
  // entry in another. It advances only after the entry is stored, so a failed insertion uses up no
  // id.
  observers.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

namespace {

template <typename TObserver>
void EraseObserver(std::vector<std::pair<std::uint32_t, TObserver>> &observers, std::uint32_t id) {
  // An unknown id erases nothing, so removing an observer twice has no further effect.
  std::erase_if(observers, [id](const auto &entry) { return entry.first == id; });
}

} // namespace

void TModbusConnection::FrameWantChanged() {
  // A stored answer, recomputed from the observer list and both handlers, and so only as fresh as
  // the last call: a change to any of the three has to be followed by one. DeliverFrame does not
  // consult it.
  framesWanted_ = !frameObservers_.empty() || OnFrameSend || OnFrameReceive;
}

TModbusConnection::TObserverId TModbusConnection::AddFrameObserver(TFrameObserver observer) {
  const TObserverId id = AddObserver(frameObservers_, std::move(observer));
  FrameWantChanged();
  return id;
}

void TModbusConnection::RemoveFrameObserver(TObserverId id) {
  EraseObserver(frameObservers_, id);
  FrameWantChanged();
}

TModbusConnection::TObserverId TModbusConnection::AddOpenedObserver(TConnectionObserver observer) {
  return AddObserver(openedObservers_, std::move(observer));
}

void TModbusConnection::RemoveOpenedObserver(TObserverId id) {
  EraseObserver(openedObservers_, id);
}

TModbusConnection::TObserverId TModbusConnection::AddClosedObserver(TConnectionObserver observer) {
  return AddObserver(closedObservers_, std::move(observer));
}

void TModbusConnection::RemoveClosedObserver(TObserverId id) {
  EraseObserver(closedObservers_, id);
}

TModbusConnection::TObserverId
TModbusConnection::AddDeviceLostObserver(TDeviceLostObserver observer) {
  return AddObserver(lostObservers_, std::move(observer));
}

void TModbusConnection::RemoveDeviceLostObserver(TObserverId id) {
  EraseObserver(lostObservers_, id);
}

std::unique_ptr<TWireFormat> TModbusConnection::MakeLineFormat() const {
  // A network port decides the format before the transmission mode is looked at; any framing other
  // than nfModbusTcp means RTU frames carried over TCP.
  if (network_)
    return MakeWireFormat(network_->Framing == TNetworkFraming::nfModbusTcp
                              ? TWireFormatKind::wkModbusTcp
                              : TWireFormatKind::wkRtuOverTcp);
  return MakeWireFormat(TransmissionMode() == tmASCII ? TWireFormatKind::wkAscii
                                                      : TWireFormatKind::wkRtu);
}

TWireFraming TModbusConnection::WireFraming() const {
  if (network_ && network_->Framing == TNetworkFraming::nfModbusTcp)
    return TWireFraming::wfModbusTcp;
  return TransmissionMode() == tmASCII ? TWireFraming::wfAscii : TWireFraming::wfRtu;
}

// --- clients and transactions -------------------------------------------------------------------

void TModbusConnection::RegisterClient(TBoundClient *client) {
  // Null and repeated registrations are ignored. The pointer is not owned, so a client has to
  // unregister before it is destroyed.
  if (client && std::find(clients_.begin(), clients_.end(), client) == clients_.end())
    clients_.push_back(client);
}

void TModbusConnection::UnregisterClient(TBoundClient *client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void TModbusConnection::QueueTransaction(std::unique_ptr<TModbusTransaction> transaction) {
  // The transaction is owned by the parameter, so it is freed when either check raises and the
  // caller has nothing to clean up.
  CheckActive();
  // Inside OnAfterClose the connection still reports Active, but its thread is gone.
  if (!thread_)
    throw EModbusError(SConnectionMustBeActive);
  thread_->Enqueue(std::move(transaction));
}

// --- line settings and timing -------------------------------------------------------------------

TLineSettings TModbusConnection::CurrentLineSettings() const {
  TLineSettings s;
  s.BaudRate = BaudRateValue(baudRate_, customBaudRate_);
  s.DataBits = dataBits_;
  s.Parity = parity_;
  s.StopBits = stopBits_;
  s.FlowControl = flowControl_;
  s.DTREnabled = dtrEnabled_;
  s.RTSEnabled = rtsEnabled_;
  return s;
}

void TModbusConnection::ApplyLineSettings() {
  // Covers a network link whose socket is not connected: changing a line setting then does nothing
  // to the device and raises no error.
  if (!device_->IsOpen())
    return;
  if (!device_->Apply(CurrentLineSettings()))
    throw EModbusError(SFailedUpdateDCB);
}

void TModbusConnection::UpdateSilentTime() {
  std::uint64_t ms;
  // The unit of silentInterval_ depends on the mode: characters in RTU, milliseconds otherwise.
  if (TransmissionMode() == tmRTU) {
    const std::uint64_t rate = BaudRateValue(baudRate_, customBaudRate_);
    if (rate == 0)
      return; // refused by ApplyLineSettings; the previous value stays sane
    const std::uint64_t bits = CharacterBits(dataBits_, parity_, stopBits_);
    // Rounded up so that the silence is never too short. With 10 bits per character and an
    // interval of 4, 1200 baud gives (40000 + 1199) / 1200 = 34 ms, and 9600 baud gives 5 ms. The
    // 64-bit arithmetic keeps a large interval from overflowing.
    ms = (bits * silentInterval_ * 1000 + rate - 1) / rate;
  } else {
    ms = silentInterval_;
  }
  // At least 20 ms, so the 5 ms of 9600 baud becomes 20; the upper bound makes the cast to 32 bits
  // lossless.
  ms = std::clamp<std::uint64_t>(ms, 20, 0xFFFFFFFFu);
  std::unique_lock lock(timingLock_);
  silentTime_ = static_cast<std::uint32_t>(ms);
}

// --- line operations ----------------------------------------------------------------------------

bool TModbusConnection::WriteData(const std::uint8_t *bytes, std::int32_t count,
                                  std::uint32_t timeout) {
  // Refused before the cast, which would turn -1 into an enormous size.
  if (count < 0)
    return false;
  return device_->WriteData(bytes, static_cast<std::size_t>(count), timeout);
}

bool TModbusConnection::WaitForChar(std::uint32_t timeout) {
  // Only the server-mode wait listens to the stop event; a client wait is always bounded.
  const bool serverWait = ConnectionMode() == cmServer && timeout == InfiniteTimeout;
  const TWaitResult r = device_->WaitForChar(timeout, serverWait ? stopEvent_ : -1);
  // The event stays signalled until it is read, so without the reset the next server wait would
  // stop at once.
  if (r == TWaitResult::wrStopped)
    ResetStopEvent();
  // A time-out and a stop both come back as false; the caller has to tell them apart by other
  // means.
  return r == TWaitResult::wrChar;
}

bool TModbusConnection::ReadAvailable(std::uint8_t *area, std::int32_t space, std::int32_t &count) {
  // Starts at 0, so a negative `space` yields a count of 0 together with the false result.
  std::size_t n = 0;
  const bool ok = space >= 0 && device_->ReadAvailable(area, static_cast<std::size_t>(space), n);
  count = static_cast<std::int32_t>(n);
  return ok;
}

void TModbusConnection::Purge(bool input, bool output) {
  device_->Purge(input, output);
}

void TModbusConnection::DrainInput(const std::function<bool()> &stop) {
  Purge(true, true);
  if (TransmissionMode() != tmRTU)
    return;
  // Each character received starts the silence again: at 20 ms, characters after 5 and 15 ms end
  // the wait at about 35 ms. The loop has no limit of its own, so on a line that never falls
  // silent only `stop` ends it; an empty `stop` is skipped.
  while (!(stop && stop()) && WaitForChar(SilentTime()))
    Purge(true, false);
}

void TModbusConnection::SetStopEvent() {
  const std::uint64_t one = 1;
  // Adds 1 to the event's counter. The result can be ignored: a write refused because the counter
  // is full still leaves the event signalled.
  [[maybe_unused]] const ssize_t n = ::write(stopEvent_, &one, sizeof one);
}

void TModbusConnection::ResetStopEvent() {
  std::uint64_t value = 0;
  // One read returns the counter and sets it to zero, so it clears any number of earlier
  // SetStopEvent calls.
  [[maybe_unused]] const ssize_t n = ::read(stopEvent_, &value, sizeof value);
}

void TModbusConnection::DispatchServerRequest(TModbusTransaction &) {}

} // namespace modbus
