// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial connection: line settings and timing of the link, the port, the clients bound to
// it, and the transaction thread while it is open.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "modbus/framing.h"
#include "modbus/line_settings.h"
#include "modbus/link_frame.h"
#include "modbus/main_thread_dispatch.h"
#include "modbus/network_port.h"
#include "modbus/serial_port.h"
#include "modbus/socket_device.h"
#include "modbus/transaction.h"
#include "modbus/watched_event.h"
#include "modbus/wire_frame.h"

namespace modbus {

class TBoundClient;
class TModbusConnection;
class TTransactionThread;

using TNotifyEvent = std::function<void(TModbusConnection &Sender)>;
using TFrameDataEvent = std::function<void(TModbusConnection &Sender, const TFrameData &Data)>;
// The device of an open connection is gone. `Error` is the errno that showed it (EIO, ENODEV,
// ENXIO; 0 when the transport has no errno for it), `Reason` says it for the operator
// ("/dev/ttyUSB0: Input/output error"). Serial lines raise it when a read, a write or a wait
// finds the tty hung up or removed; network ports when the connect fails or the peer closes or
// resets ("127.0.0.1:1502: Connection refused", "...: connection closed by the peer").
using TDeviceLostEvent =
    std::function<void(TModbusConnection &Sender, int Error, const std::string &Reason)>;
// The application's exception handler: shows (or logs) an exception that no caller can catch,
// raised in a reply or frame event, or inside the transaction thread.
using TExceptionHandler =
    std::function<void(TModbusConnection &Sender, const std::exception_ptr &Error)>;

// Returns the message of `error` (its what() text, or "Unknown exception").
std::string ExceptionMessage(const std::exception_ptr &error);

class TModbusConnection : public TModbusFraming {
public:
  // Closed, with the defaults of every property. Raises std::system_error when the stop event
  // cannot be created.
  TModbusConnection();
  // Closes (an exception on the way goes to the exception handler), then tells every bound client
  // that the connection is gone.
  ~TModbusConnection() override;
  TModbusConnection(const TModbusConnection &) = delete;
  TModbusConnection &operator=(const TModbusConnection &) = delete;

  // --- open state --------------------------------------------------------------------------
  bool Active() const { return active_; }
  // True opens the port, false closes it. A network port name (tcp://, rtu+tcp://; see
  // network_port.h) opens at once and connects in the transaction thread: OnAfterOpen follows a
  // successful connect, OnDeviceLost a failed one. Opening raises "Could not open serial port" (see
  // LastOpenError for why) or "Failed to update device control block", leaving the connection
  // closed; both raise whatever an event handler raises.
  void SetActive(bool value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  // Why the last open of the port failed, in English for the command-line tools and logs
  // ("/dev/ttyUSB0: permission denied; add your user to the dialout group ..."); empty after a
  // successful open.
  const std::string &LastOpenError() const { return lastOpenError_; }
  // The same for the windows, which translate it ("/dev/ttyUSB0: permissão negada; ..."). A
  // failed network connect keeps the link's own English reason.
  const z48::TText &LastOpenErrorText() const { return lastOpenErrorText_; }
  // The errno of that failure (0 after a successful open), for an explanation in another language.
  int LastOpenErrorCode() const { return lastOpenErrorCode_; }

  // Loading and design states have no form streaming here; they are plain flags so that the rules
  // that mention them hold. While loading, SetActive only remembers the value; Loaded ends
  // loading and applies it (an exception goes to the exception handler).
  bool Loading() const { return loading_; }
  bool Designing() const { return designing_; }
  void BeginLoading() { loading_ = true; }
  void Loaded();
  void SetDesigning(bool value) { designing_ = value; }

  // Raise "Connection must NOT be active ..." / "Connection MUST be active ..." (see the texts).
  void CheckInactive() const;
  void CheckActive() const;

  // --- properties (setters do nothing when the value is unchanged) ---------------------------
  TBaudRate BaudRate() const { return baudRate_; }
  void SetBaudRate(TBaudRate value);
  std::uint32_t CustomBaudRate() const { return customBaudRate_; }
  // A changed value also makes BaudRate brCustom.
  void SetCustomBaudRate(std::uint32_t value);
  TDataBits DataBits() const { return dataBits_; }
  void SetDataBits(TDataBits value);
  TParityScheme Parity() const { return parity_; }
  void SetParity(TParityScheme value);
  TStopBits StopBits() const { return stopBits_; }
  void SetStopBits(TStopBits value);
  // The line setters above apply the value at once while active, and then raise "Failed to
  // update device control block" when the device refuses it (the property keeps the value).

  // Only while inactive (raise "Connection must NOT be active ...", value unchanged).
  void SetConnectionMode(TConnectionMode value);
  void SetTransmissionMode(TTransmissionMode value);
  // A serial device name, or a network name (tcp://HOST[:PORT], rtu+tcp://HOST:PORT).
  const TSerialPort &Port() const { return port_; }
  void SetPort(const TSerialPort &value);
  TFlowControl FlowControl() const { return flowControl_; }
  void SetFlowControl(TFlowControl value);
  bool DTREnabled() const { return dtrEnabled_; }
  void SetDTREnabled(bool value);
  bool RTSEnabled() const { return rtsEnabled_; }
  void SetRTSEnabled(bool value);

  // Timing, read by the transaction thread at each attempt or wait (under the shared lock).
  bool EchoQueryBeforeReply() const;
  void SetEchoQueryBeforeReply(bool value);
  std::uint32_t MaxRetries() const;
  // Raises "Value must be between 1 and 4294967295" for 0.
  void SetMaxRetries(std::uint32_t value);
  std::uint32_t ReceiveTimeout() const;
  void SetReceiveTimeout(std::uint32_t value);
  std::uint32_t RefetchDelay() const;
  void SetRefetchDelay(std::uint32_t value);
  std::uint32_t SendTimeout() const;
  void SetSendTimeout(std::uint32_t value);
  std::uint32_t TurnaroundDelay() const;
  void SetTurnaroundDelay(std::uint32_t value);
  // False (the default): a reply ends at SilentTime of silence. True: a serial reply ends as soon
  // as the length its header tells has arrived and its CRC checks; what cannot be sized still
  // ends at the silence. RTU over TCP always ends replies by their length. Not applied while
  // EchoQueryBeforeReply is on.
  bool ReplyEndsByLength() const;
  void SetReplyEndsByLength(bool value);
  std::uint32_t SilentInterval() const { return silentInterval_; }
  void SetSilentInterval(std::uint32_t value);
  // The longest gap inside a frame, in ms (derived; see UpdateSilentTime).
  std::uint32_t SilentTime() const;
  TThreadPriority ThreadPriority() const { return threadPriority_; }
  void SetThreadPriority(TThreadPriority value);

  // --- events (main thread) --------------------------------------------------------------------
  TNotifyEvent OnAfterClose;
  TNotifyEvent OnAfterOpen;
  TNotifyEvent OnBeforeClose;
  TNotifyEvent OnBeforeOpen;
  // Assigning or clearing either tells the transaction thread whether frames are wanted.
  TWatchedEvent<TFrameDataEvent> OnFrameReceive{[this] { FrameWantChanged(); }};
  TWatchedEvent<TFrameDataEvent> OnFrameSend{[this] { FrameWantChanged(); }};
  // Raised once per open, through the post function like every other event and in order with
  // the transactions, when the transaction thread finds the device gone (see TDeviceLostEvent).
  // The connection stays open (every request ends without reply) until the handler or the
  // operator closes it; a handler that closes it and opens it again later recovers the line.
  TDeviceLostEvent OnDeviceLost;
  // Empty: the message goes to stderr.
  TExceptionHandler ExceptionHandler;

  // --- observers beside the owner (main thread) ------------------------------------------------
  // The events above are the owner's; other users of the line (a line service, a monitor) add
  // observers instead, so that none takes another's event. Each kind is called in the order
  // the observers were added, after the owner's event of the same moment:
  // - frame: after OnFrameSend/OnFrameReceive, every frame with its transaction (see
  //   TLinkFrame). The thread copies frames only while a frame observer or one of those two
  //   events is there.
  // - opened: after OnAfterOpen, once Active is true (a network port: once connected), so an
  //   observer may queue requests at once.
  // - closed: after OnAfterClose, once Active is false (not while the connection is being
  //   destroyed: its observers may be gone already).
  // - device lost: after OnDeviceLost, once per open; the connection is still active.
  // An observer may remove itself or another while it is called; its exceptions go to the
  // exception handler and the others are still called. Ids are unique across the kinds.
  using TFrameObserver = std::function<void(const TLinkFrame &frame)>;
  using TConnectionObserver = std::function<void()>;
  using TDeviceLostObserver = std::function<void(int error, const std::string &reason)>;
  using TObserverId = std::uint32_t;
  TObserverId AddFrameObserver(TFrameObserver observer);
  void RemoveFrameObserver(TObserverId id);
  TObserverId AddOpenedObserver(TConnectionObserver observer);
  void RemoveOpenedObserver(TObserverId id);
  TObserverId AddClosedObserver(TConnectionObserver observer);
  void RemoveClosedObserver(TObserverId id);
  TObserverId AddDeviceLostObserver(TDeviceLostObserver observer);
  void RemoveDeviceLostObserver(TObserverId id);
  // Transaction thread: whether a frame copy would reach anybody.
  bool FramesWanted() const { return framesWanted_.load(std::memory_order_relaxed); }
  // The framing of the frames reported, as of the last open: Modbus TCP on a tcp:// port,
  // otherwise the transmission mode's (RTU over TCP carries RTU frames).
  TWireFraming WireFraming() const;
  // Passes `error` to ExceptionHandler with this connection as sender (stderr when none; an
  // exception the handler raises goes to stderr too). Never raises.
  void HandleApplicationException(const std::exception_ptr &error);

  // --- main-thread hand-over -------------------------------------------------------------------
  // Only while inactive. The function that posts a closure to the main thread in order; empty
  // (the default) keeps the library's own queue, which ProcessMessages drains.
  void SetPostFunction(TPostFunction post);
  // Main thread: delivers what the transaction thread handed over (default queue) and serves its
  // run-and-wait requests; when nothing is there, waits up to `wait` first. Returns how many
  // messages were handled. Never raises (handler exceptions go to the exception handler).
  std::size_t ProcessMessages(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  TMainThreadDispatch &Dispatch() { return dispatch_; }

  // --- clients and transactions ----------------------------------------------------------------
  // Adds `client` unless it is there already.
  void RegisterClient(TBoundClient *client);
  void UnregisterClient(TBoundClient *client);
  const std::vector<TBoundClient *> &Clients() const { return clients_; }
  // Returns the transaction counter, then adds 1 (starts at 0, never reset). Main thread only.
  std::uint32_t NextTransactionID() { return transactionCounter_++; }
  // Takes `transaction` over and queues it for the thread. Raises "Connection MUST be active ..."
  // (the transaction is then freed).
  void QueueTransaction(std::unique_ptr<TModbusTransaction> transaction);

  // --- line settings (main thread) -------------------------------------------------------------
  // Applies the line properties to the open port; nothing while closed. Raises "Failed to update
  // device control block" when the device refuses them (a CustomBaudRate of 0 included).
  void ApplyLineSettings();
  // RTU: (data + stop + parity bits) x SilentInterval x 1000 / rate ms, rounded up; ASCII:
  // SilentInterval ms; at least 20 ms in both. A rate of 0 leaves the value as it was.
  void UpdateSilentTime();

  // --- line operations (transaction thread; never raise) -------------------------------------
  // Returns whether all `count` bytes were written within `timeout` ms without a line error.
  bool WriteData(const std::uint8_t *bytes, std::int32_t count, std::uint32_t timeout);
  // Returns whether a byte arrived within `timeout` ms. In server mode an infinite time-out
  // (InfiniteTimeout) waits until a byte arrives or the stop event is set (then false).
  bool WaitForChar(std::uint32_t timeout);
  // Returns false on a line error or when more bytes wait than `space`; `count` gets the bytes
  // read.
  bool ReadAvailable(std::uint8_t *area, std::int32_t space, std::int32_t &count);
  // Discards queued input and/or output.
  void Purge(bool input, bool output);
  // Purges both queues; in RTU then purges input again for as long as a byte arrives within
  // SilentTime, so the thread starts on a silent line; `stop` (may be empty) ends it early.
  void DrainInput(const std::function<bool()> &stop = {});
  // Returns whether line errors were counted since the last look, and starts afresh.
  bool TakeLineErrors() { return device_->TakeLineErrors(); }
  // The network port being opened, or nullopt on a serial port.
  const std::optional<TNetworkPort> &NetworkPort() const { return network_; }
  // A new object of the wire format the port being opened speaks, for its transaction thread.
  std::unique_ptr<TWireFormat> MakeLineFormat() const;
  // Connects the socket of a network port; the stop event ends it. Returns 0 or the errno,
  // `problem` saying why.
  int ConnectNetwork(std::string &problem);

  // --- main-thread half of the hand-over (called by the posted closures) -----------------------
  // Hands a finished transaction to the first client with its ServerAddress while active, then
  // frees it.
  void DeliverTransaction(std::unique_ptr<TModbusTransaction> transaction);
  // Raises OnFrameSend (sent) or OnFrameReceive with the copy, then the frame observers with
  // `at` (when the thread sent or received it) and its transaction, then frees it.
  void DeliverFrame(bool sent, std::unique_ptr<TFrameData> data,
                    std::chrono::steady_clock::time_point at, const TFrameTransaction &transaction);
  // Raises OnDeviceLost when the connection is still in the open that `openCount` numbers (a
  // report from an earlier open, delivered late, is dropped); on a network port the reason is
  // also kept as LastOpenError. Handler errors go to the exception handler.
  void DeliverDeviceLost(std::uint64_t openCount, int error, const std::string &reason);
  // Raises OnAfterOpen and then the opened observers for a network port's connect, under the
  // same rule.
  void DeliverConnected(std::uint64_t openCount);
  // Transaction thread: the errno of the lost device, 0 while it works (see OnDeviceLost).
  int DeviceLostError() const { return device_->LostError(); }
  // Transaction thread: the text for OnDeviceLost ("PORT: reason").
  std::string DeviceLostReason() const;
  // Which open this is: counts every successful open, from 1.
  std::uint64_t OpenCount() const { return openCount_; }

  // The stop event (server-mode wait); set by the thread's shutdown.
  void SetStopEvent();
  void ResetStopEvent();

  // Server mode: fills `transaction.Reply` for its request, in the main thread. This system has
  // no server components (the list is empty), so nothing is filled and no reply is sent.
  virtual void DispatchServerRequest(TModbusTransaction &transaction);

protected:
  virtual void DoAfterClose();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoBeforeOpen();
  virtual void DoFrameReceive(const TFrameData &data);
  virtual void DoFrameSend(const TFrameData &data);
  virtual void DoDeviceLost(int error, const std::string &reason);

private:
  // Calls `call(observer)` for each of `observers` as they stand at each call.
  template <typename TObserver, typename TCall>
  void Notify(std::vector<std::pair<TObserverId, TObserver>> &observers, const TCall &call);
  template <typename TObserver>
  TObserverId AddObserver(std::vector<std::pair<TObserverId, TObserver>> &observers,
                          TObserver observer);
  void FrameWantChanged();
  void NotifyOpened();
  void OpenPort();
  void OpenNetworkPort();
  void ClosePort();
  void LineSettingChanged();
  TLineSettings CurrentLineSettings() const;
  // Open for real: neither loading nor designing, so the port exists and settings apply at once.
  bool Live() const { return active_ && !loading_ && !designing_; }

  // Open state (main thread).
  bool active_ = false;
  bool loading_ = false;
  bool designing_ = false;
  bool destroying_ = false;
  bool streamedActive_ = false;
  std::string lastOpenError_;
  z48::TText lastOpenErrorText_;
  int lastOpenErrorCode_ = 0;

  TBaudRate baudRate_ = br19200;
  std::uint32_t customBaudRate_ = 19200;
  TDataBits dataBits_ = db8;
  TParityScheme parity_ = psEven;
  TStopBits stopBits_ = sb1;
  TFlowControl flowControl_ = fcNone;
  bool dtrEnabled_ = true;
  bool rtsEnabled_ = true;
  TSerialPort port_ = "COM1";
  std::uint32_t silentInterval_ = 4;
  TThreadPriority threadPriority_ = tpNormal;

  // Read by the thread: the multi-reader, single-writer lock guards them.
  mutable std::shared_mutex timingLock_;
  bool echoQueryBeforeReply_ = false;
  std::uint32_t maxRetries_ = 1;
  std::uint32_t receiveTimeout_ = 1000;
  std::uint32_t refetchDelay_ = 0;
  std::uint32_t sendTimeout_ = 1000;
  std::uint32_t turnaroundDelay_ = 100;
  std::uint32_t silentTime_ = 20;
  bool replyEndsByLength_ = false;

  std::uint32_t transactionCounter_ = 0;
  std::atomic<std::uint64_t> openCount_{0};
  std::vector<TBoundClient *> clients_;
  std::vector<std::pair<TObserverId, TFrameObserver>> frameObservers_;
  std::vector<std::pair<TObserverId, TConnectionObserver>> openedObservers_;
  std::vector<std::pair<TObserverId, TConnectionObserver>> closedObservers_;
  std::vector<std::pair<TObserverId, TDeviceLostObserver>> lostObservers_;
  TObserverId nextObserverId_ = 1;
  std::atomic<bool> framesWanted_{false};
  int stopEvent_ = -1; // eventfd, auto-reset by the wait that consumes it
  TSerialDevice serial_;
  TSocketDevice socket_;
  TLinkDevice *device_ = &serial_; // changed only while no thread runs
  std::optional<TNetworkPort> network_;
  // Declared before the thread: the thread's shutdown still hands requests over through it.
  TMainThreadDispatch dispatch_;
  std::unique_ptr<TTransactionThread> thread_;
};

} // namespace modbus
