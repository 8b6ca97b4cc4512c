// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_session.h"

#include <chrono>
#include <ostream>

#include "modbus/modbus_error.h"
#include "tools/hex_text.h"

namespace z48mb {

using namespace modbus;
using Clock = std::chrono::steady_clock;

TToolSession::TToolSession(const TToolOptions &options, std::ostream &trace)
    : options_(options), trace_(trace) {
  connection_.SetPort(options.Port);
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
  if (options.Frames) {
    connection_.OnFrameSend = [this](TModbusConnection &, const TFrameData &data) {
      trace_ << "> " << HexText(data) << '\n';
    };
    connection_.OnFrameReceive = [this](TModbusConnection &, const TFrameData &data) {
      trace_ << "< " << (data.empty() ? std::string("(nothing)") : HexText(data)) << '\n';
    };
  }
  // A failure inside the link (a malformed ASCII frame, say) frees the transaction without an
  // event; it must end the wait for it.
  connection_.ExceptionHandler = [this](TModbusConnection &, const std::exception_ptr &error) {
    if (pending_ != nullptr)
      pending_->Failure = ExceptionMessage(error);
  };
  client_.SetServerAddress(options.Address);
  client_.SetConnection(&connection_);

  auto registers = [this](TModbusClient &, const TTransactionInfo &info, Word, Word,
                          const TRegValues &values) {
    if (pending_ == nullptr || info.TransactionID != expectedID_)
      return;
    pending_->Delivered = true;
    pending_->Info = info;
    pending_->Values = values;
  };
  client_.OnHoldingRegistersRead = registers;
  client_.OnMultipleRegistersWrite = registers;
  client_.OnSingleRegisterWrite = [this](TModbusClient &, const TTransactionInfo &info, Word,
                                         Word) {
    if (pending_ == nullptr || info.TransactionID != expectedID_)
      return;
    pending_->Delivered = true;
    pending_->Info = info;
  };
}

void TToolSession::Open() {
  try {
    connection_.Open();
  } catch (const EModbusError &e) {
    const std::string reason = connection_.LastOpenError();
    throw EModbusError(reason.empty() ? e.what() : std::string(e.what()) + ": " + reason);
  }
}

TTransactionOutcome TToolSession::RunOnce() {
  TTransactionOutcome outcome;
  pending_ = &outcome;
  struct Reset {
    TTransactionOutcome *&p;
    ~Reset() { p = nullptr; }
  } reset{pending_};

  const auto start = Clock::now();
  switch (options_.Command) {
  case tcRead:
    expectedID_ = client_.ReadHoldingRegisters(options_.StartReg, options_.RegCount, 0);
    break;
  case tcWriteSingle:
    expectedID_ = client_.WriteSingleRegister(options_.StartReg, options_.Values.front(), 0);
    break;
  case tcWriteMultiple:
    expectedID_ = client_.WriteMultipleRegisters(options_.StartReg, options_.Values, 0);
    break;
  case tcHelp:
    return outcome;
  }
  // The thread gives up after its attempts; this only guards against an event that never comes.
  const auto perAttempt = std::chrono::milliseconds(
      connection_.SendTimeout() + connection_.ReceiveTimeout() + connection_.SilentTime() +
      connection_.TurnaroundDelay() + connection_.RefetchDelay());
  const auto deadline = start + perAttempt * connection_.MaxRetries() + std::chrono::seconds(3);
  while (!outcome.Delivered && outcome.Failure.empty()) {
    if (Clock::now() > deadline) {
      outcome.Failure = "no reply event within the time-out";
      break;
    }
    connection_.ProcessMessages(std::chrono::milliseconds(50));
  }
  outcome.Ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return outcome;
}

} // namespace z48mb
