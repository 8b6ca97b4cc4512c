// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modbus_client.h"

#include <algorithm>
#include <utility>

#include "modbus/exception_codes.h"
#include "modbus/modbus_connection.h"
#include "modbus/modbus_error.h"

namespace modbus {

namespace {

constexpr std::uint8_t LowestServerAddress = 1;
constexpr std::uint8_t HighestServerAddress = 247;
// The reply (function, byte count, 2 x 125 bytes) and the request (function, start, count, byte
// count, 2 x 123 bytes) both stay within the 253-byte PDU.
constexpr std::int32_t MaxReadRegisters = 125;
constexpr std::int32_t MaxWriteRegisters = 123;
constexpr std::int32_t LastRegister = 65535;
constexpr std::uint16_t CoilOn = 0xFF00;
constexpr std::uint8_t FileReferenceType = 6;

// Function codes whose replies the client understands.
enum : std::uint8_t {
  fnReadCoils = 1,
  fnReadDiscreteInputs = 2,
  fnReadHoldingRegisters = 3,
  fnReadInputRegisters = 4,
  fnWriteSingleCoil = 5,
  fnWriteSingleRegister = 6,
  fnReadExceptionStatus = 7,
  fnDiagnostics = 8,
  fnWriteMultipleCoils = 15,
  fnWriteMultipleRegisters = 16,
  fnReportServerIdentification = 17,
  fnReadFileRecord = 20,
  fnWriteFileRecord = 21,
  fnMaskWriteSingleRegister = 22,
};

// Field readers: read, then move with the checked Seek, so reading past the received bytes
// fails at the Seek even though the read itself stayed inside Capacity.
std::uint8_t NextByte(TModbusBuffer &b) {
  const std::uint8_t v = b.ReadByte();
  b.Seek(bsNextByte);
  return v;
}

Word NextWord(TModbusBuffer &b) {
  const Word v = b.ReadWord();
  b.Seek(bsNextWord);
  return v;
}

// The signal that a reply does not match its request; caught in ProcessReply.
[[noreturn]] void Mismatch() {
  throw EModbusError(SInternalError);
}

void Expect(bool condition) {
  if (!condition)
    Mismatch();
}

// Unpacks bits into first..last, least significant bit first, reading a byte only when more
// values remain.
void UnpackBits(TModbusBuffer &b, std::vector<bool>::iterator first,
                std::vector<bool>::iterator last) {
  std::uint8_t packed = 0;
  for (std::size_t i = 0; first != last; ++first, ++i) {
    if (i % 8 == 0)
      packed = NextByte(b);
    *first = (packed >> (i % 8)) & 1u;
  }
}

} // namespace

TModbusClient::TModbusClient() = default;

TModbusClient::~TModbusClient() {
  SetConnection(nullptr);
}

void TModbusClient::SetConnection(TModbusConnection *connection) {
  if (connection == connection_)
    return;
  if (connection_ != nullptr)
    connection_->UnregisterClient(this);
  connection_ = connection;
  if (connection_ != nullptr)
    connection_->RegisterClient(this);
}

void TModbusClient::ConnectionDestroyed() {
  connection_ = nullptr;
}

void TModbusClient::SetServerAddress(std::uint8_t address) {
  if (address == serverAddress_)
    return;
  if (address < LowestServerAddress || address > HighestServerAddress)
    throw EModbusError::Format(SValueOutOfRange, LowestServerAddress, HighestServerAddress);
  serverAddress_ = address;
}

void TModbusClient::CheckConnection() const {
  if (connection_ == nullptr || !connection_->Active() || connection_->Loading() ||
      connection_->Designing())
    throw EModbusError(SNoActiveConnection);
}

std::unique_ptr<TModbusTransaction> TModbusClient::NewTransaction(std::int32_t UserData) {
  auto transaction = std::make_unique<TModbusTransaction>(connection_->TransmissionMode());
  transaction->Info.TransactionID = connection_->NextTransactionID();
  transaction->Info.ServerAddress = serverAddress_;
  transaction->Info.UserData = UserData;
  connection_->WriteAddress(this, transaction->Request);
  return transaction;
}

std::uint32_t TModbusClient::Queue(std::unique_ptr<TModbusTransaction> transaction) {
  connection_->AppendChecksum(transaction->Request);
  const std::uint32_t id = transaction->Info.TransactionID;
  connection_->QueueTransaction(std::move(transaction));
  return id;
}

std::uint32_t TModbusClient::ReadHoldingRegisters(Word StartReg, Word RegCount,
                                                  std::int32_t UserData) {
  CheckConnection();
  if (RegCount < 1 || RegCount > MaxReadRegisters)
    throw EModbusError::Format(SRegisterCountInvalid, MaxReadRegisters);
  if (StartReg + RegCount - 1 > LastRegister)
    throw EModbusError::Format(SStartingRegisterIndexInvalid, StartReg);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnReadHoldingRegisters);
  t->Request.WriteWord(StartReg);
  t->Request.WriteWord(RegCount);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::WriteSingleRegister(Word RegAddr, Word RegValue,
                                                 std::int32_t UserData) {
  CheckConnection();
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnWriteSingleRegister);
  t->Request.WriteWord(RegAddr);
  t->Request.WriteWord(RegValue);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::WriteMultipleRegisters(Word StartReg, const TRegValues &RegValues,
                                                    std::int32_t UserData) {
  CheckConnection();
  if (RegValues.empty() || RegValues.size() > static_cast<std::size_t>(MaxWriteRegisters))
    throw EModbusError::Format(SRegisterCountInvalid, MaxWriteRegisters);
  const auto count = static_cast<Word>(RegValues.size());
  if (StartReg + count - 1 > LastRegister)
    throw EModbusError::Format(SStartingRegisterIndexInvalid, StartReg);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnWriteMultipleRegisters);
  t->Request.WriteWord(StartReg);
  t->Request.WriteWord(count);
  t->Request.WriteByte(static_cast<std::uint8_t>(2 * count));
  for (Word v : RegValues)
    t->Request.WriteWord(v);
  return Queue(std::move(t));
}

void TModbusClient::ProcessReply(TModbusTransaction &transaction) {
  CheckConnection();
  TModbusBuffer &request = transaction.Request;
  TModbusBuffer &reply = transaction.Reply;
  TTransactionInfo &info = transaction.Info;
  const std::int32_t checksumSize = connection_->TransmissionMode() == tmRTU ? 2 : 1;

  // Runs `check` on a reply the thread judged valid, from offset 2. A mismatch, or a reply too
  // short for its fields, makes it invalid; values taken before that stay. The checksum is hidden
  // from the parser meanwhile, so a reply that is short by a field or two cannot hand out its
  // CRC (or LRC) as data.
  auto checkReply = [&](auto &&check) {
    if (info.ReplyStatus != rsValidReply)
      return;
    struct RestoreSize {
      TModbusBuffer &buffer;
      std::int32_t size;
      ~RestoreSize() { buffer.SetSize(size); }
    } restore{reply, reply.Size()};
    try {
      reply.SetSize(restore.size - checksumSize);
      reply.SetPosition(2);
      check();
    } catch (const EModbusError &) {
      info.ReplyStatus = rsInvalidReply;
    }
  };

  request.SetPosition(1);
  const std::uint8_t function = NextByte(request);
  switch (function) {
  case fnReadCoils:
  case fnReadDiscreteInputs: {
    const Word start = NextWord(request);
    const Word count = NextWord(request);
    TBitValues bits(count, false);
    checkReply([&] {
      Expect(NextByte(reply) == (count + 7) / 8);
      UnpackBits(reply, bits.begin(), bits.end());
    });
    if (function == fnReadCoils)
      DoCoilsRead(info, start, count, bits);
    else
      DoDiscreteInputsRead(info, start, count, bits);
    break;
  }
  case fnReadHoldingRegisters:
  case fnReadInputRegisters: {
    const Word start = NextWord(request);
    const Word count = NextWord(request);
    TRegValues values(count, 0);
    checkReply([&] {
      Expect(NextByte(reply) / 2 == count);
      for (Word &v : values)
        v = NextWord(reply);
    });
    if (function == fnReadHoldingRegisters)
      DoHoldingRegistersRead(info, start, count, values);
    else
      DoInputRegistersRead(info, start, count, values);
    break;
  }
  case fnWriteSingleCoil:
  case fnWriteSingleRegister: {
    const Word address = NextWord(request);
    const Word value = NextWord(request);
    checkReply([&] {
      Expect(NextWord(reply) == address);
      Expect(NextWord(reply) == value);
    });
    if (function == fnWriteSingleCoil)
      DoSingleCoilWrite(info, address, value == CoilOn);
    else
      DoSingleRegisterWrite(info, address, value);
    break;
  }
  case fnReadExceptionStatus: {
    TExceptionStatusValues status{};
    checkReply([&] {
      const std::uint8_t packed = NextByte(reply);
      for (std::size_t i = 0; i < status.size(); ++i)
        status[i] = (packed >> i) & 1u;
    });
    DoExceptionStatusRead(info, status);
    break;
  }
  case fnDiagnostics: {
    const Word subFunction = NextWord(request);
    const Word data = NextWord(request);
    const auto action = DiagnosticActionOf(subFunction, data);
    if (!action)
      throw EModbusError(SDiagnosticActionNotRecognized);
    Word result = 0;
    checkReply([&] {
      Expect(NextWord(reply) == subFunction);
      const Word replyData = NextWord(reply);
      if (DiagnosticEchoesData(*action))
        Expect(replyData == data);
      else
        result = replyData;
    });
    DoDiagnostics(info, *action, result);
    break;
  }
  case fnWriteMultipleCoils: {
    const Word start = NextWord(request);
    const Word count = NextWord(request);
    request.Seek(bsNextByte); // byte count
    TBitValues bits(count, false);
    UnpackBits(request, bits.begin(), bits.end());
    checkReply([&] {
      Expect(NextWord(reply) == start);
      Expect(NextWord(reply) == count);
    });
    DoMultipleCoilsWrite(info, start, count, bits);
    break;
  }
  case fnWriteMultipleRegisters: {
    const Word start = NextWord(request);
    const Word count = NextWord(request);
    request.Seek(bsNextByte); // byte count
    TRegValues values(count, 0);
    for (Word &v : values)
      v = NextWord(request);
    checkReply([&] {
      Expect(NextWord(reply) == start);
      Expect(NextWord(reply) == count);
    });
    DoMultipleRegistersWrite(info, start, count, values);
    break;
  }
  case fnReportServerIdentification: {
    std::int32_t count = 0;
    TServerIdentificationData data;
    checkReply([&] {
      count = NextByte(reply);
      data.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i)
        data.push_back(NextByte(reply));
    });
    DoServerIdentificationReport(info, count, data);
    break;
  }
  case fnReadFileRecord: {
    TModbusFileRecordList records;
    const std::int32_t subRequests = NextByte(request) / 7;
    for (std::int32_t i = 0; i < subRequests; ++i) {
      request.Seek(bsNextByte); // reference type
      const Word file = NextWord(request);
      const Word record = NextWord(request);
      const Word length = NextWord(request);
      records.Add(file, record, length);
    }
    checkReply([&] {
      std::int32_t expected = 0;
      for (std::int32_t i = 0; i < records.Count(); ++i)
        expected += 2 * records.Items(i).RecordLength() + 2;
      Expect(NextByte(reply) == expected);
      for (std::int32_t i = 0; i < records.Count(); ++i) {
        TModbusFileRecord &record = records.Items(i);
        Expect(NextByte(reply) == 2 * record.RecordLength() + 1);
        Expect(NextByte(reply) == FileReferenceType);
        for (std::int32_t k = 0; k < record.RecordLength(); ++k)
          record.SetValue(k, NextWord(reply));
      }
    });
    DoFileRecordRead(info, records);
    break;
  }
  case fnWriteFileRecord: {
    TModbusFileRecordList records;
    const std::int32_t end = 3 + NextByte(request);
    while (request.Position() < end) {
      request.Seek(bsNextByte); // reference type
      const Word file = NextWord(request);
      const Word recordNumber = NextWord(request);
      const Word length = NextWord(request);
      TModbusFileRecord &record = records.Add(file, recordNumber, length);
      for (std::int32_t k = 0; k < length; ++k)
        record.SetValue(k, NextWord(request));
    }
    // The server echoes the whole request, so any difference, checksum included, is a mismatch.
    if (info.ReplyStatus == rsValidReply && !std::ranges::equal(reply.Bytes(), request.Bytes()))
      info.ReplyStatus = rsInvalidReply;
    DoFileRecordWrite(info, records);
    break;
  }
  case fnMaskWriteSingleRegister: {
    const Word address = NextWord(request);
    const Word andMask = NextWord(request);
    const Word orMask = NextWord(request);
    checkReply([&] {
      Expect(NextWord(reply) == address);
      Expect(NextWord(reply) == andMask);
      Expect(NextWord(reply) == orMask);
    });
    DoSingleRegisterMaskWrite(info, address, andMask, orMask);
    break;
  }
  default:
    break; // a function this client does not know: no event
  }
}

std::string TModbusClient::TranslateExceptionCode(std::uint8_t ExceptionCode) {
  std::string description = DefaultExceptionDescription(ExceptionCode);
  DoTranslateExceptionCode(ExceptionCode, description);
  return description;
}

void TModbusClient::DoTranslateExceptionCode(std::uint8_t ExceptionCode, std::string &Description) {
  if (OnTranslateExceptionCode)
    OnTranslateExceptionCode(*this, ExceptionCode, Description);
}

void TModbusClient::DoCoilsRead(const TTransactionInfo &Info, Word StartBit, Word BitCount,
                                const TBitValues &BitValues) {
  if (OnCoilsRead)
    OnCoilsRead(*this, Info, StartBit, BitCount, BitValues);
}

void TModbusClient::DoDiagnostics(const TTransactionInfo &Info, TDiagnosticAction Action,
                                  Word Result) {
  if (OnDiagnostics)
    OnDiagnostics(*this, Info, Action, Result);
}

void TModbusClient::DoDiscreteInputsRead(const TTransactionInfo &Info, Word StartBit, Word BitCount,
                                         const TBitValues &BitValues) {
  if (OnDiscreteInputsRead)
    OnDiscreteInputsRead(*this, Info, StartBit, BitCount, BitValues);
}

void TModbusClient::DoExceptionStatusRead(const TTransactionInfo &Info,
                                          const TExceptionStatusValues &StatusValues) {
  if (OnExceptionStatusRead)
    OnExceptionStatusRead(*this, Info, StatusValues);
}

void TModbusClient::DoFileRecordRead(const TTransactionInfo &Info,
                                     TModbusFileRecordList &FileRecList) {
  if (OnFileRecordRead)
    OnFileRecordRead(*this, Info, FileRecList);
}

void TModbusClient::DoFileRecordWrite(const TTransactionInfo &Info,
                                      TModbusFileRecordList &FileRecList) {
  if (OnFileRecordWrite)
    OnFileRecordWrite(*this, Info, FileRecList);
}

void TModbusClient::DoHoldingRegistersRead(const TTransactionInfo &Info, Word StartReg,
                                           Word RegCount, const TRegValues &RegValues) {
  if (OnHoldingRegistersRead)
    OnHoldingRegistersRead(*this, Info, StartReg, RegCount, RegValues);
}

void TModbusClient::DoInputRegistersRead(const TTransactionInfo &Info, Word StartReg, Word RegCount,
                                         const TRegValues &RegValues) {
  if (OnInputRegistersRead)
    OnInputRegistersRead(*this, Info, StartReg, RegCount, RegValues);
}

void TModbusClient::DoMultipleCoilsWrite(const TTransactionInfo &Info, Word StartBit, Word BitCount,
                                         const TBitValues &BitValues) {
  if (OnMultipleCoilsWrite)
    OnMultipleCoilsWrite(*this, Info, StartBit, BitCount, BitValues);
}

void TModbusClient::DoMultipleRegistersWrite(const TTransactionInfo &Info, Word StartReg,
                                             Word RegCount, const TRegValues &RegValues) {
  if (OnMultipleRegistersWrite)
    OnMultipleRegistersWrite(*this, Info, StartReg, RegCount, RegValues);
}

void TModbusClient::DoServerIdentificationReport(const TTransactionInfo &Info, std::int32_t Count,
                                                 const TServerIdentificationData &Data) {
  if (OnServerIdentificationReport)
    OnServerIdentificationReport(*this, Info, Count, Data);
}

void TModbusClient::DoSingleCoilWrite(const TTransactionInfo &Info, Word BitAddr, bool BitValue) {
  if (OnSingleCoilWrite)
    OnSingleCoilWrite(*this, Info, BitAddr, BitValue);
}

void TModbusClient::DoSingleRegisterMaskWrite(const TTransactionInfo &Info, Word RegAddr,
                                              Word AndMask, Word OrMask) {
  if (OnSingleRegisterMaskWrite)
    OnSingleRegisterMaskWrite(*this, Info, RegAddr, AndMask, OrMask);
}

void TModbusClient::DoSingleRegisterWrite(const TTransactionInfo &Info, Word RegAddr,
                                          Word RegValue) {
  if (OnSingleRegisterWrite)
    OnSingleRegisterWrite(*this, Info, RegAddr, RegValue);
}

} // namespace modbus
