// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worker that performs every line operation of an open connection: in client mode it runs
// the queued transactions one at a time with their retries; in server mode it listens.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "modbus/line_settings.h"
#include "modbus/link_frame.h"
#include "modbus/modbus_types.h"
#include "modbus/transaction.h"
#include "modbus/wire_format.h"

namespace modbus {

class TModbusConnection;

class TTransactionThread {
public:
  // Time left for a reception. Microseconds, so that many short waits do not drift the way whole
  // milliseconds would; Infinite is the server-mode wait.
  using TRemaining = std::chrono::microseconds;
  static constexpr TRemaining Infinite = TRemaining::max();

  // Sizes both wire buffers for the connection's current mode, takes ThreadPriority, and starts.
  // Raises std::system_error when the thread cannot be started.
  explicit TTransactionThread(TModbusConnection &connection);
  // Asks the thread to end and waits for it: the transaction in hand is finished (client mode;
  // server mode: the wait for a request is ended), run-and-wait requests of the thread are
  // served meanwhile, and every transaction still queued is freed without an event.
  ~TTransactionThread();
  TTransactionThread(const TTransactionThread &) = delete;
  TTransactionThread &operator=(const TTransactionThread &) = delete;

  // Main thread: appends `transaction` to the queue and wakes the thread (first in, first out).
  void Enqueue(std::unique_ptr<TModbusTransaction> transaction);
  // Any thread: applies `priority` to the running thread (a raise the system refuses is kept
  // at the current level).
  void SetPriority(TThreadPriority priority);

  // Receives one frame of the line's wire format into `buffer` (see wire_format.h: RTU until
  // SilentTime of silence, or by its length when the owner asks so; ASCII colon to CR LF; on a
  // socket by the length its header tells) and returns what came. `remaining` is decreased by
  // the time waited (client mode); in server mode it starts Infinite and a failed wait sets it
  // to 0. `requestLength` is the request's length (0 in server mode).
  TReceived ReceiveFrame(std::uint8_t *buffer, std::int32_t space, TRemaining &remaining,
                         std::size_t requestLength);

private:
  void Execute();
  void ClientLoop();
  void ServerLoop();
  void RunTransaction(std::unique_ptr<TModbusTransaction> transaction);
  void RunAttempt(TModbusTransaction &t);
  // Encodes and sends the request of `t` and returns whether it went out, spaced from the last
  // reply when the format asks for it.
  bool SendRequest(const TModbusTransaction &t);
  // Receives one reply into t.Reply and raises the frame event; returns true when it answers an
  // earlier request (Modbus TCP: an earlier transaction id), to be passed over.
  bool ReceiveReply(TModbusTransaction &t, TRemaining &remaining);
  // Connects a network port; OnAfterOpen or OnDeviceLost goes to the main thread.
  void Connect();
  // Shows `error` in the main thread through the connection's exception handler and waits.
  void HandleException(const std::exception_ptr &error);
  void NotifyFrame(bool sent, const std::uint8_t *bytes, std::int32_t count);
  // Posts OnDeviceLost, once, when the device has shown that it is gone.
  void NotifyDeviceLost();

  // WaitForChar for at most `limit` (at most `remaining` when `limit` is Infinite), with the
  // time taken charged to `remaining`.
  bool TimedWait(TRemaining limit, TRemaining &remaining);

  TModbusConnection &connection_;
  const TTransmissionMode mode_;
  const TConnectionMode connectionMode_;
  std::vector<std::uint8_t> sendBuffer_;
  std::vector<std::uint8_t> receiveBuffer_;
  const std::unique_ptr<TWireFormat> format_;
  // The transaction and attempt that the frames on the line belong to now (thread only).
  TFrameTransaction tag_;
  // A network port connects in the thread.
  const bool connects_;
  // On a stream, bytes received after the frame that was taken: the start of the next one.
  std::vector<std::uint8_t> carry_;
  // Puts the carried bytes at the start of `buffer` and returns how many.
  std::int32_t TakeCarry(std::uint8_t *buffer, std::int32_t space);
  // Keeps the bytes from `length` to `count` of `buffer` for the next reception.
  void Carry(const std::uint8_t *buffer, std::int32_t length, std::int32_t count);
  // When the last reply ended, for the spacing of the next request.
  std::chrono::steady_clock::time_point lastReplyEnd_{};

  std::mutex queueLock_;
  std::condition_variable queueEvent_;
  std::deque<std::unique_ptr<TModbusTransaction>> queue_;

  const std::uint64_t openCount_;
  bool lostReported_ = false; // thread only
  std::atomic<bool> terminated_{false};
  std::atomic<bool> ended_{false};
  std::atomic<int> tid_{0};
  std::atomic<TThreadPriority> priority_;
  std::thread thread_;
};

} // namespace modbus
