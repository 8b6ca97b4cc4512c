// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The client: builds requests for one server and turns finished transactions into typed events.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modbus/bound_client.h"
#include "modbus/diagnostic_action.h"
#include "modbus/file_record.h"
#include "modbus/modbus_types.h"
#include "modbus/transaction.h"

namespace modbus {

class TModbusConnection;
class TModbusClient;

// Event types; every handler gets the raising client as Sender.
using TMultipleRegistersAccessEvent =
    std::function<void(TModbusClient &Sender, const TTransactionInfo &Info, Word StartReg,
                       Word RegCount, const TRegValues &RegValues)>;
using TSingleRegisterWriteEvent = std::function<void(
    TModbusClient &Sender, const TTransactionInfo &Info, Word RegAddr, Word RegValue)>;
using TSingleRegisterMaskWriteEvent = std::function<void(
    TModbusClient &Sender, const TTransactionInfo &Info, Word RegAddr, Word AndMask, Word OrMask)>;
using TMultipleBitsAccessEvent =
    std::function<void(TModbusClient &Sender, const TTransactionInfo &Info, Word StartBit,
                       Word BitCount, const TBitValues &BitValues)>;
using TSingleCoilWriteEvent = std::function<void(
    TModbusClient &Sender, const TTransactionInfo &Info, Word BitAddr, bool BitValue)>;
using TExceptionStatusReadEvent =
    std::function<void(TModbusClient &Sender, const TTransactionInfo &Info,
                       const TExceptionStatusValues &StatusValues)>;
using TServerIdentificationReportEvent =
    std::function<void(TModbusClient &Sender, const TTransactionInfo &Info, std::int32_t Count,
                       const TServerIdentificationData &Data)>;
using TDiagnosticsEvent = std::function<void(TModbusClient &Sender, const TTransactionInfo &Info,
                                             TDiagnosticAction Action, Word Result)>;
using TFileRecordAccessEvent = std::function<void(
    TModbusClient &Sender, const TTransactionInfo &Info, TModbusFileRecordList &FileRecList)>;
using TTranslateExceptionCodeEvent = std::function<void(
    TModbusClient &Sender, std::uint8_t ExceptionCode, std::string &Description)>;

class TModbusClient : public TBoundClient {
public:
  // ServerAddress 1, no connection.
  TModbusClient();
  // Unbinds from the connection first.
  virtual ~TModbusClient();
  TModbusClient(const TModbusClient &) = delete;
  TModbusClient &operator=(const TModbusClient &) = delete;

  TModbusConnection *Connection() const { return connection_; }
  // Unregisters from the old connection and registers with the new one; nothing when unchanged.
  void SetConnection(TModbusConnection *connection);
  // Called by a connection that is being destroyed: forgets it without calling it again.
  void ConnectionDestroyed() override;

  std::uint8_t ServerAddress() const override { return serverAddress_; }
  // Nothing when unchanged; raises "Value must be between 1 and 247" outside 1..247.
  void SetServerAddress(std::uint8_t address);

  // Given to the transactions built from now on (0: the connection's own values apply).
  void SetTransactionLimits(std::uint32_t receiveTimeoutMs, std::uint32_t maxAttempts) {
    receiveTimeout_ = receiveTimeoutMs;
    maxAttempts_ = maxAttempts;
  }

  // Request operations. Each returns the transaction number the reply event will carry.
  // Raise "There is no active connection", then the argument errors of each operation; nothing is
  // queued and no number is taken when they raise.
  // RegCount 1..125; StartReg + RegCount - 1 <= 65535.
  std::uint32_t ReadHoldingRegisters(Word StartReg, Word RegCount, std::int32_t UserData);
  std::uint32_t WriteSingleRegister(Word RegAddr, Word RegValue, std::int32_t UserData);
  // 1..123 values; StartReg + count - 1 <= 65535.
  std::uint32_t WriteMultipleRegisters(Word StartReg, const TRegValues &RegValues,
                                       std::int32_t UserData);
  // BitCount 1..2000; StartBit + BitCount - 1 <= 65535.
  std::uint32_t ReadCoils(Word StartBit, Word BitCount, std::int32_t UserData);
  std::uint32_t ReadDiscreteInputs(Word StartBit, Word BitCount, std::int32_t UserData);
  // RegCount 1..125; StartReg + RegCount - 1 <= 65535.
  std::uint32_t ReadInputRegisters(Word StartReg, Word RegCount, std::int32_t UserData);
  // Sent as FF00 hex for on, 0000 for off.
  std::uint32_t WriteSingleCoil(Word BitAddr, bool BitValue, std::int32_t UserData);
  // 1..1968 values; StartBit + count - 1 <= 65535.
  std::uint32_t WriteMultipleCoils(Word StartBit, const TBitValues &BitValues,
                                   std::int32_t UserData);
  std::uint32_t ReadExceptionStatus(std::int32_t UserData);
  // Sends the sub-function of `Action`. `Data` goes out only with daReturnQueryData; restart
  // sends 0000 and restart-with-clear-log FF00 hex (the data tells the two apart), every other
  // action 0000. Raises "Diagnostic action was not recognized" for a value outside the enumeration.
  std::uint32_t Diagnostics(TDiagnosticAction Action, Word Data, std::int32_t UserData);
  std::uint32_t ReportServerIdentification(std::int32_t UserData);
  // Reads every record group of `FileRecList` (their lengths say how many registers): 1..35
  // groups, each of length 1 or more, and a reply that fits the frame (2 + 2 x length per group,
  // 251 bytes in all).
  std::uint32_t ReadFileRecord(const TModbusFileRecordList &FileRecList, std::int32_t UserData);
  // Writes every group of `FileRecList` with its values: 1 or more groups, each of length 1 or
  // more, 7 + 2 x length bytes per group and 251 bytes in all.
  std::uint32_t WriteFileRecord(const TModbusFileRecordList &FileRecList, std::int32_t UserData);
  std::uint32_t MaskWriteSingleRegister(Word RegAddr, Word AndMask, Word OrMask,
                                        std::int32_t UserData);

  // Checks the finished transaction's reply against its request and raises the event of its
  // function code (none for a code the client does not know). A reply that does not match turns
  // ReplyStatus into rsInvalidReply. Raises "There is no active connection", "Diagnostic action
  // was not recognized", and whatever an event handler raises.
  void ProcessReply(TModbusTransaction &transaction) override;

  // Events (assign to handle).
  TMultipleBitsAccessEvent OnCoilsRead;
  TDiagnosticsEvent OnDiagnostics;
  TMultipleBitsAccessEvent OnDiscreteInputsRead;
  TExceptionStatusReadEvent OnExceptionStatusRead;
  TFileRecordAccessEvent OnFileRecordRead;
  TFileRecordAccessEvent OnFileRecordWrite;
  TMultipleRegistersAccessEvent OnHoldingRegistersRead;
  TMultipleRegistersAccessEvent OnInputRegistersRead;
  TMultipleBitsAccessEvent OnMultipleCoilsWrite;
  TMultipleRegistersAccessEvent OnMultipleRegistersWrite;
  TServerIdentificationReportEvent OnServerIdentificationReport;
  TSingleCoilWriteEvent OnSingleCoilWrite;
  TSingleRegisterMaskWriteEvent OnSingleRegisterMaskWrite;
  TSingleRegisterWriteEvent OnSingleRegisterWrite;
  TTranslateExceptionCodeEvent OnTranslateExceptionCode;

  // Returns the description of a Modbus exception code: the standard English name, or whatever
  // OnTranslateExceptionCode made of it.
  std::string TranslateExceptionCode(std::uint8_t ExceptionCode);

protected:
  // Raisers: each calls its handler, when assigned, with this client as Sender. Declared in the
  // alphabetical order of their events, which is the order of their slots for subclasses.
  virtual void DoCoilsRead(const TTransactionInfo &Info, Word StartBit, Word BitCount,
                           const TBitValues &BitValues);
  virtual void DoDiagnostics(const TTransactionInfo &Info, TDiagnosticAction Action, Word Result);
  virtual void DoDiscreteInputsRead(const TTransactionInfo &Info, Word StartBit, Word BitCount,
                                    const TBitValues &BitValues);
  virtual void DoExceptionStatusRead(const TTransactionInfo &Info,
                                     const TExceptionStatusValues &StatusValues);
  virtual void DoFileRecordRead(const TTransactionInfo &Info, TModbusFileRecordList &FileRecList);
  virtual void DoFileRecordWrite(const TTransactionInfo &Info, TModbusFileRecordList &FileRecList);
  virtual void DoHoldingRegistersRead(const TTransactionInfo &Info, Word StartReg, Word RegCount,
                                      const TRegValues &RegValues);
  virtual void DoInputRegistersRead(const TTransactionInfo &Info, Word StartReg, Word RegCount,
                                    const TRegValues &RegValues);
  virtual void DoMultipleCoilsWrite(const TTransactionInfo &Info, Word StartBit, Word BitCount,
                                    const TBitValues &BitValues);
  virtual void DoMultipleRegistersWrite(const TTransactionInfo &Info, Word StartReg, Word RegCount,
                                        const TRegValues &RegValues);
  virtual void DoServerIdentificationReport(const TTransactionInfo &Info, std::int32_t Count,
                                            const TServerIdentificationData &Data);
  virtual void DoSingleCoilWrite(const TTransactionInfo &Info, Word BitAddr, bool BitValue);
  virtual void DoSingleRegisterMaskWrite(const TTransactionInfo &Info, Word RegAddr, Word AndMask,
                                         Word OrMask);
  virtual void DoSingleRegisterWrite(const TTransactionInfo &Info, Word RegAddr, Word RegValue);
  // Calls OnTranslateExceptionCode, when assigned, which may replace `Description`.
  virtual void DoTranslateExceptionCode(std::uint8_t ExceptionCode, std::string &Description);

  // Raises "There is no active connection" unless a connection is set, active, and neither
  // loading nor designing.
  void CheckConnection() const;

private:
  // The per-function reply parsers reach the raisers through this.
  friend struct TReplyParsers;

  std::unique_ptr<TModbusTransaction> NewTransaction(std::int32_t UserData);
  std::uint32_t Queue(std::unique_ptr<TModbusTransaction> transaction);
  // The shared body of the start-and-count reads (1, 2, 3, 4).
  std::uint32_t ReadRange(std::uint8_t Function, Word Start, Word Count, std::int32_t UserData);

  TModbusConnection *connection_ = nullptr;
  std::uint8_t serverAddress_ = 1;
  std::uint32_t receiveTimeout_ = 0;
  std::uint32_t maxAttempts_ = 0;
};

} // namespace modbus
