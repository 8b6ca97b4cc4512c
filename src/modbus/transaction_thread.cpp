// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/transaction_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "modbus/frame_limits.h"
#include "modbus/mbap_header.h"
#include "modbus/modbus_connection.h"

namespace modbus {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Normal threads on Linux differ only by their nice value; raising one above normal needs
// CAP_SYS_NICE, and without it the thread keeps its level.
int NiceValue(TThreadPriority priority) {
  static constexpr int values[] = {19, 10, 5, 0, -5, -10, -20};
  return values[priority];
}

// A whole number of milliseconds for WaitForChar, rounded up so that a wait never ends before
// its time.
std::uint32_t ToWaitMs(TTransactionThread::TRemaining t) {
  if (t == TTransactionThread::Infinite)
    return InfiniteTimeout;
  const auto ms = (t.count() + 999) / 1000;
  return static_cast<std::uint32_t>(std::min<long long>(ms, InfiniteTimeout - 1));
}

void SleepMs(std::uint32_t ms) {
  if (ms > 0)
    std::this_thread::sleep_for(milliseconds(ms));
}

} // namespace

TTransactionThread::TTransactionThread(TModbusConnection &connection)
    : connection_(connection), mode_(connection.TransmissionMode()),
      connectionMode_(connection.ConnectionMode()),
      // Room for the mode's longest wire frame, or for an MBAP header and the largest PDU.
      sendBuffer_(
          std::max<std::size_t>(static_cast<std::size_t>(MaxWireSize(mode_)), MbapMaxFrame)),
      receiveBuffer_(
          std::max<std::size_t>(static_cast<std::size_t>(MaxWireSize(mode_)), MbapMaxFrame)),
      format_(connection.MakeLineFormat()), connects_(connection.NetworkPort().has_value()),
      openCount_(connection.OpenCount()), priority_(connection.ThreadPriority()) {
  connection_.ResetStopEvent(); // a stop left from an earlier server-mode close is not ours
  thread_ = std::thread([this] { Execute(); });
}

TTransactionThread::~TTransactionThread() {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    terminated_ = true;
  }
  queueEvent_.notify_all();
  // Ends a server-mode wait or a connect in progress; a client wait is bounded and does not
  // listen to it, and the next open resets it.
  connection_.SetStopEvent();
  // Serve the thread's run-and-wait requests (an error being shown) until it has ended, or a
  // close during such a request would wait for itself.
  connection_.Dispatch().ServeUntil([this] { return ended_.load(); });
  thread_.join();
  // The queue's transactions go with the deque, without events.
}

void TTransactionThread::Enqueue(std::unique_ptr<TModbusTransaction> transaction) {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    queue_.push_back(std::move(transaction));
  }
  queueEvent_.notify_one();
}

void TTransactionThread::SetPriority(TThreadPriority priority) {
  priority_ = priority;
  if (const int tid = tid_.load(); tid != 0)
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceValue(priority));
}

void TTransactionThread::Execute() {
  tid_ = static_cast<int>(syscall(SYS_gettid));
  if (priority_ != tpNormal)
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid_.load()), NiceValue(priority_));
  try {
    if (connects_)
      Connect();
    if (connectionMode_ == cmServer)
      ServerLoop();
    else
      ClientLoop();
  } catch (...) {
    HandleException(std::current_exception());
  }
  ended_ = true;
  connection_.Dispatch().Wake();
}

void TTransactionThread::Connect() {
  std::string problem;
  const int error = connection_.ConnectNetwork(problem);
  if (terminated_)
    return;
  if (error != 0) {
    // The failure is the socket's loss. The loop still runs: each request then ends at once
    // with no reply, until the owner closes the connection.
    NotifyDeviceLost();
    return;
  }
  TModbusConnection &connection = connection_;
  const std::uint64_t openCount = openCount_;
  connection_.Dispatch().Post([&connection, openCount] { connection.DeliverConnected(openCount); });
}

void TTransactionThread::ClientLoop() {
  connection_.DrainInput([this] { return terminated_.load(); });
  while (!terminated_) {
    std::unique_ptr<TModbusTransaction> next;
    {
      std::unique_lock<std::mutex> lock(queueLock_);
      queueEvent_.wait(lock, [this] { return terminated_ || !queue_.empty(); });
      if (terminated_)
        break; // looked at only between transactions
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    RunTransaction(std::move(next));
    tag_ = {};
  }
}

void TTransactionThread::RunTransaction(std::unique_ptr<TModbusTransaction> transaction) {
  try {
    TModbusTransaction &t = *transaction;
    t.Info.Attempts = 0;
    tag_ = {t.Info.TransactionID, 0, t.Info.ServerAddress};
    for (;;) {
      RunAttempt(t);
      SleepMs(connection_.RefetchDelay());
      if (t.Info.ReplyStatus == rsExceptionReply || t.Info.ReplyStatus == rsValidReply)
        break;
      if (t.Info.Attempts >= (t.MaxAttempts != 0 ? t.MaxAttempts : connection_.MaxRetries()))
        break;
      if (connection_.DeviceLostError() != 0)
        break; // a gone device answers no retry
    }
    if (t.Info.ServerAddress != 0) { // a broadcast is freed here, without an event
      TModbusConnection &connection = connection_;
      THandOver<TModbusTransaction> handOver(std::move(transaction));
      connection_.Dispatch().Post(
          [&connection, handOver] { connection.DeliverTransaction(handOver.Take()); });
    }
    NotifyDeviceLost();
  } catch (...) {
    transaction.reset();
    HandleException(std::current_exception());
  }
}

bool TTransactionThread::SendRequest(const TModbusTransaction &t) {
  // RTU over TCP keeps SilentTime between frames for the gateway's serial side, which frames
  // by silence and cannot see when our reply processing ended. On a serial line the server
  // heard its own reply end and takes the next byte as a new frame, as with libmodbus's client.
  if (format_->SpacesRequests())
    std::this_thread::sleep_until(lastReplyEnd_ + milliseconds(connection_.SilentTime()));
  carry_.clear(); // purged with the input: whatever came before this request is stale
  format_->BeginRequest();
  const std::int32_t n =
      format_->Encode(t.Request, sendBuffer_.data(), static_cast<std::int32_t>(sendBuffer_.size()));
  NotifyFrame(true, sendBuffer_.data(), n);
  connection_.Purge(true, true);
  return connection_.WriteData(sendBuffer_.data(), n, connection_.SendTimeout());
}

bool TTransactionThread::ReceiveReply(TModbusTransaction &t, TRemaining &remaining) {
  std::uint8_t *buffer = receiveBuffer_.data();
  const TReceived received = ReceiveFrame(buffer, static_cast<std::int32_t>(receiveBuffer_.size()),
                                          remaining, static_cast<std::size_t>(t.Request.Size()));
  lastReplyEnd_ = Clock::now();
  NotifyFrame(false, buffer, received.Count);
  // Garbled or cut short: empty, so no reply.
  format_->DecodeReceived(buffer, received.Frame ? received.Count : 0, t.Reply);
  return received.Frame && format_->AnswersEarlierRequest(buffer, received.Count);
}

void TTransactionThread::RunAttempt(TModbusTransaction &t) {
  t.Info.ReplyStatus = rsNoReply;
  ++t.Info.Attempts;
  tag_.Attempt = t.Info.Attempts;
  if (!SendRequest(t))
    return;
  if (t.Info.ServerAddress == 0) {
    SleepMs(connection_.TurnaroundDelay());
    t.Info.ReplyStatus = rsValidReply;
    return;
  }
  TRemaining remaining =
      milliseconds(t.ReceiveTimeout != 0 ? t.ReceiveTimeout : connection_.ReceiveTimeout());
  do {
    const bool passOver = ReceiveReply(t, remaining);
    if (connection_.EchoQueryBeforeReply() && connection_.IsEchoOf(t.Request, t.Reply)) {
      if (t.Reply.Size() == t.Request.Size()) {
        ReceiveReply(t, remaining); // only the echo so far: the reply is the next frame
      } else {
        t.Reply.SetPosition(t.Request.Size());
        t.Reply.Compact();
      }
    }
    if (passOver) {
      t.Info.ReplyStatus = rsInvalidReply; // an earlier transaction's: listen on
    } else if (!connection_.IsCompleteFrame(t.Reply)) {
      t.Info.ReplyStatus = rsNoReply;
    } else if (!connection_.IsMatchingReply(t.Request, t.Reply)) {
      t.Info.ReplyStatus = rsInvalidReply; // another server or function: listen on
    } else if (connection_.IsExceptionReply(t.Reply)) {
      t.Info.ReplyStatus = rsExceptionReply;
      connection_.GetExceptionCode(t.Reply, t.Info);
    } else {
      t.Info.ReplyStatus = rsValidReply;
    }
  } while (t.Info.ReplyStatus == rsInvalidReply && remaining.count() > 0);
}

void TTransactionThread::ServerLoop() {
  auto t = std::make_unique<TModbusTransaction>(mode_);
  connection_.DrainInput([this] { return terminated_.load(); });
  const std::int32_t space = static_cast<std::int32_t>(receiveBuffer_.size());
  while (!terminated_) {
    try {
      TRemaining remaining = Infinite;
      const TReceived received = ReceiveFrame(receiveBuffer_.data(), space, remaining, 0);
      NotifyFrame(false, receiveBuffer_.data(), received.Count);
      format_->DecodeReceived(receiveBuffer_.data(), received.Frame ? received.Count : 0,
                              t->Request);
      if (!connection_.IsCompleteFrame(t->Request) || terminated_)
        continue;
      t->Info.ServerAddress = connection_.GetFrameAddress(t->Request);
      t->Reply.SetSize(0);
      TModbusTransaction &request = *t;
      TModbusConnection &connection = connection_;
      connection_.Dispatch().RunAndWait(
          [&connection, &request] { connection.DispatchServerRequest(request); });
      if (t->Info.ServerAddress != 0) {
        const std::int32_t n = format_->Encode(t->Reply, sendBuffer_.data(),
                                               static_cast<std::int32_t>(sendBuffer_.size()));
        NotifyFrame(true, sendBuffer_.data(), n);
        connection_.Purge(true, true);
        connection_.WriteData(sendBuffer_.data(), n, connection_.SendTimeout());
      }
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
}

void TTransactionThread::HandleException(const std::exception_ptr &error) {
  TModbusConnection &connection = connection_;
  try {
    connection_.Dispatch().RunAndWait(
        [&connection, error] { connection.HandleApplicationException(error); });
  } catch (...) {
    // HandleApplicationException never raises; nothing is left to tell.
  }
}

void TTransactionThread::NotifyDeviceLost() {
  const int error = connection_.DeviceLostError();
  if (error == 0 || lostReported_)
    return;
  lostReported_ = true;
  const std::string reason = connection_.DeviceLostReason();
  TModbusConnection &connection = connection_;
  const std::uint64_t openCount = openCount_;
  connection_.Dispatch().Post([&connection, openCount, error, reason] {
    connection.DeliverDeviceLost(openCount, error, reason);
  });
}

void TTransactionThread::NotifyFrame(bool sent, const std::uint8_t *bytes, std::int32_t count) {
  // The main thread keeps the flag: a handler or observer added meanwhile gets the next frame.
  if (!connection_.FramesWanted())
    return;
  const Clock::time_point at = Clock::now();
  auto copy = std::make_unique<TFrameData>(bytes, bytes + std::max<std::int32_t>(count, 0));
  TModbusConnection &connection = connection_;
  THandOver<TFrameData> handOver(std::move(copy));
  const TFrameTransaction tag = tag_;
  connection_.Dispatch().Post([&connection, sent, handOver, at, tag] {
    connection.DeliverFrame(sent, handOver.Take(), at, tag);
  });
}

// --- reception ----------------------------------------------------------------------------------

bool TTransactionThread::TimedWait(TRemaining limit, TRemaining &remaining) {
  const TRemaining wait = limit == Infinite ? remaining : limit;
  const auto start = Clock::now();
  const bool ok = connection_.WaitForChar(ToWaitMs(wait));
  if (connectionMode_ == cmServer) {
    if (!ok)
      remaining = TRemaining::zero();
  } else {
    const auto took = duration_cast<microseconds>(Clock::now() - start);
    remaining = took >= remaining ? TRemaining::zero() : remaining - took;
  }
  return ok;
}

TReceived TTransactionThread::ReceiveFrame(std::uint8_t *buffer, std::int32_t space,
                                           TRemaining &remaining, std::size_t requestLength) {
  const bool stream = format_->Stream();
  // Only the owner of a line of its own asks for replies ended by length; the echo of a
  // request would be sized as its reply, and a server's requests are no replies.
  format_->BeginFrame(requestLength, connectionMode_ == cmClient &&
                                         connection_.ReplyEndsByLength() &&
                                         !connection_.EchoQueryBeforeReply());
  std::int32_t held = 0;
  std::int32_t added = stream ? TakeCarry(buffer, space) : 0;
  if (added == 0) {
    if (remaining.count() <= 0)
      return {};
    connection_.TakeLineErrors();
    if (!TimedWait(Infinite, remaining))
      return {};
    if (!connection_.ReadAvailable(buffer, space, added))
      return format_->Unfinished(0, true);
  }
  const TRemaining silence = milliseconds(connection_.SilentTime());
  for (;;) {
    const TFrameScan scan = format_->Scan(buffer, held, added);
    held = scan.Held;
    if (scan.State == TFrameScan::fsComplete) {
      if (stream)
        Carry(buffer, scan.Length, held);
      return {scan.Length, true};
    }
    if (scan.State == TFrameScan::fsBroken) {
      connection_.Purge(true, false); // what follows cannot be trusted to start a frame either
      return {held, false};
    }
    if (remaining.count() <= 0 || !TimedWait(scan.WaitForRest ? Infinite : silence, remaining))
      break;
    if (!connection_.ReadAvailable(buffer + held, space - held, added))
      return format_->Unfinished(held, true);
  }
  return format_->Unfinished(held, false);
}

std::int32_t TTransactionThread::TakeCarry(std::uint8_t *buffer, std::int32_t space) {
  const auto n = std::min<std::size_t>(carry_.size(), static_cast<std::size_t>(space));
  std::copy_n(carry_.begin(), n, buffer);
  carry_.clear();
  return static_cast<std::int32_t>(n);
}

void TTransactionThread::Carry(const std::uint8_t *buffer, std::int32_t length,
                               std::int32_t count) {
  carry_.assign(buffer + length, buffer + std::max(length, count));
}

} // namespace modbus
