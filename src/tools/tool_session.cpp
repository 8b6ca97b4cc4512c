// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_session.h"

#include <cstdio>
#include <ostream>

#include "common/hex_text.h"
#include "modbus/modbus_error.h"

namespace z48mb {

using namespace modbus;
using Clock = std::chrono::steady_clock;

namespace {

// Sets up a Modbus link from the command-line options and turns its event-driven client into a
// blocking call. The constructor configures the connection and installs the event handlers, and
// Open must succeed before RunOnce is used. RunOnce points pending_ at its own outcome, has Queue
// pick and send the request, then pumps ProcessMessages until a handler fills that outcome in.
// Reply events pass through Deliver, which matches them by transaction ID, while link failures
// write the outcome's Failure text directly.
TRegValues AsWords(const TBitValues &bits) {
  return TRegValues(bits.begin(), bits.end());
}

} // namespace

// Keeps references to both arguments, so they must outlive the session. The handlers installed
// here capture `this`, which ties them to this object's address.
TToolSession::TToolSession(const TToolOptions &options, std::ostream &trace)
    : options_(options), trace_(trace) {
  connection_.SetPort(options.Device);
  connection_.SetBaudRate(options.BaudRate);
  if (options.BaudRate == brCustom)
    connection_.SetCustomBaudRate(options.CustomBaudRate);
  connection_.SetDataBits(options.DataBits);
  connection_.SetParity(options.Parity);
  connection_.SetStopBits(options.StopBits);
  connection_.SetFlowControl(options.FlowControl);
  connection_.SetTransmissionMode(options.Mode);
  connection_.SetReceiveTimeout(options.TimeoutMs);
  connection_.SetMaxRetries(options.Retries);
  // A command-line poll waits for nothing it does not need: the reply ends at its length.
  connection_.SetReplyEndsByLength(!options.KeepSilence);
  if (options.Frames) {
    // Gives milliseconds since opened_, which Open sets before the port is touched; 12.5 ms prints
    // as "12.500 ". The lambda is local, so both frame handlers capture a copy of it.
    auto stamp = [this] {
      char text[32];
      std::snprintf(text, sizeof text, "%.3f ",
                    std::chrono::duration<double, std::milli>(Clock::now() - opened_).count());
      return std::string(text);
    };
    connection_.OnFrameSend = [this, stamp](TModbusConnection &, const TFrameData &data) {
      trace_ << stamp() << "> " << common::HexText(data, common::THexCase::hcUpper) << '\n';
    };
    connection_.OnFrameReceive = [this, stamp](TModbusConnection &, const TFrameData &data) {
      trace_ << stamp() << "< "
             << (data.empty() ? std::string("(nothing)")
                              : common::HexText(data, common::THexCase::hcUpper))
             << '\n';
    };
  }
  // A failure inside the link (a malformed ASCII frame, say) frees the transaction without an
  // event; it must end the wait for it.
  connection_.ExceptionHandler = [this](TModbusConnection &, const std::exception_ptr &error) {
    // Failures can surface when no transaction is running, for instance while Open waits, and then
    // there is no outcome to write to. A non-empty Failure is what ends RunOnce's loop.
    if (pending_ != nullptr)
      pending_->Failure = ExceptionMessage(error);
  };
  // client_ is declared after connection_ and is therefore destroyed first, while the connection
  // it points to still exists.
  client_.SetConnection(&connection_);

  auto registers = [this](TModbusClient &, const TTransactionInfo &info, Word, Word,
                          const TRegValues &values) { Deliver(info, values); };
  // Bits are widened to words, so an outcome holds coils and registers in the same Values field:
  // on, off, on becomes 1, 0, 1.
  auto bits = [this](TModbusClient &, const TTransactionInfo &info, Word, Word,
                     const TBitValues &values) { Deliver(info, AsWords(values)); };
  client_.OnHoldingRegistersRead = registers;
  client_.OnInputRegistersRead = registers;
  client_.OnCoilsRead = bits;
  client_.OnDiscreteInputsRead = bits;
  // Written values are not shown: the event carries the request's, not the server's.
  client_.OnMultipleRegistersWrite = [this](TModbusClient &, const TTransactionInfo &info, Word,
                                            Word, const TRegValues &) { Deliver(info, {}); };
  client_.OnMultipleCoilsWrite = [this](TModbusClient &, const TTransactionInfo &info, Word, Word,
                                        const TBitValues &) { Deliver(info, {}); };
  client_.OnSingleRegisterWrite = [this](TModbusClient &, const TTransactionInfo &info, Word,
                                         Word) { Deliver(info, {}); };
  client_.OnSingleCoilWrite = [this](TModbusClient &, const TTransactionInfo &info, Word, bool) {
    Deliver(info, {});
  };
  client_.OnServerIdentificationReport = [this](TModbusClient &, const TTransactionInfo &info,
                                                std::int32_t, const TServerIdentificationData &d) {
    // Repeats Deliver's test because this handler writes to the outcome itself before calling it;
    // a late report must not overwrite the current transaction's data.
    if (pending_ != nullptr && info.TransactionID == expectedID_)
      pending_->Identification = d;
    Deliver(info, {});
  };
}

// Completes the current outcome. Events with no transaction pending or with another ID are
// dropped. An exception or invalid reply also sets Delivered, so the wait ends at once, and the
// caller tells success from failure by Info.ReplyStatus; Values stays empty in that case.
void TToolSession::Deliver(const TTransactionInfo &info, TRegValues values) {
  if (pending_ == nullptr || info.TransactionID != expectedID_)
    return;
  pending_->Delivered = true;
  pending_->Info = info;
  if (info.ReplyStatus == rsValidReply)
    pending_->Values = std::move(values);
}

void TToolSession::Open() {
  opened_ = Clock::now();
  try {
    connection_.Open();
  } catch (const EModbusError &e) {
    // The exception carries only the general message, so the detail is fetched from the connection
    // and appended after a colon when there is one.
    const std::string reason = connection_.LastOpenError();
    throw EModbusError(reason.empty() ? e.what() : std::string(e.what()) + ": " + reason);
  }
  if (!connection_.NetworkPort())
    return;
  // A network port connects in the link's thread: its outcome is the open's.
  bool connected = false;
  std::string lost;
  // Both handlers capture locals of this function by reference. They run from ProcessMessages
  // below and must be cleared before returning, or a later event would write to variables that no
  // longer exist.
  connection_.OnAfterOpen = [&](TModbusConnection &) { connected = true; };
  connection_.OnDeviceLost = [&](TModbusConnection &, int, const std::string &reason) {
    lost = reason;
  };
  while (!connected && lost.empty())
    connection_.ProcessMessages(std::chrono::milliseconds(50));
  connection_.OnAfterOpen = nullptr;
  connection_.OnDeviceLost = nullptr;
  if (!lost.empty()) {
    // The port is closed before the throw, so a failed connect does not leave it open behind the
    // exception.
    connection_.Close();
    throw EModbusError(std::string(SCouldNotOpenPort) + ": " + lost);
  }
}

// Sends the request that matches the command and table and returns its transaction ID. Function is
// recorded before each call, so the outcome names it even when no reply comes. Needs pending_ to
// be set.
std::uint32_t TToolSession::Queue() {
  const TToolOptions &o = options_;
  const Word start = o.Start;
  // Count is in values while the protocol counts registers: 3 values of width 2 ask for 6
  // registers. Coils and discrete inputs use Count directly.
  const auto registers = static_cast<Word>(o.Count * o.Width());
  switch (o.Command) {
  case tcReportId:
    pending_->Function = 17;
    return client_.ReportServerIdentification(0);
  case tcWrite:
    if (o.Table == dtCoil) {
      pending_->Function = o.WriteBits.size() == 1 ? 5 : 15;
      return o.WriteBits.size() == 1 ? client_.WriteSingleCoil(start, o.WriteBits.front(), 0)
                                     : client_.WriteMultipleCoils(start, o.WriteBits, 0);
    }
    // As mbpoll: one 16-bit value with function 6, anything else with 16.
    pending_->Function = o.WriteRegisters.size() == 1 ? 6 : 16;
    // The choice depends on the number of registers, not values: a single value spread over two
    // registers has size 2 and goes out with function 16.
    return o.WriteRegisters.size() == 1
               ? client_.WriteSingleRegister(start, o.WriteRegisters.front(), 0)
               : client_.WriteMultipleRegisters(start, o.WriteRegisters, 0);
  default:
    break;
  }
  switch (o.Table) {
  case dtCoil:
    pending_->Function = 1;
    return client_.ReadCoils(start, o.Count, 0);
  case dtDiscreteInput:
    pending_->Function = 2;
    return client_.ReadDiscreteInputs(start, o.Count, 0);
  case dtInputRegister:
    pending_->Function = 4;
    return client_.ReadInputRegisters(start, registers, 0);
  case dtHoldingRegister:
    break;
  }
  pending_->Function = 3;
  return client_.ReadHoldingRegisters(start, registers, 0);
}

TTransactionOutcome TToolSession::RunOnce(std::uint8_t address) {
  TTransactionOutcome outcome;
  outcome.Address = address;
  // The handlers reach this local through pending_. Reset clears the pointer on every way out,
  // including a throw from Queue, so an event served later finds null instead of a dead object.
  pending_ = &outcome;
  struct Reset {
    TTransactionOutcome *&p;
    ~Reset() { p = nullptr; }
  } reset{pending_};

  client_.SetServerAddress(address);
  const auto start = Clock::now();
  expectedID_ = Queue();
  // The thread gives up after its attempts; this only guards against an event that never comes.
  const auto perAttempt = std::chrono::milliseconds(
      connection_.SendTimeout() + connection_.ReceiveTimeout() + connection_.SilentTime() +
      connection_.TurnaroundDelay() + connection_.RefetchDelay());
  // With a per-attempt sum of 1200 ms and MaxRetries of 3, the deadline is 3.6 s plus 3 s, or 6.6
  // s after the start. The margin lets the link report its own time-out first.
  const auto deadline = start + perAttempt * connection_.MaxRetries() + std::chrono::seconds(3);
  while (!outcome.Delivered && outcome.Failure.empty()) {
    if (Clock::now() > deadline) {
      outcome.Failure = "no reply event within the time-out";
      break;
    }
    connection_.ProcessMessages(std::chrono::milliseconds(50));
  }
  // Taken after the loop whatever ended it, so failed transactions carry a duration too.
  outcome.Ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return outcome;
}

} // namespace z48mb
