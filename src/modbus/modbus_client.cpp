// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/modbus_client.h"

#include <algorithm>
#include <array>
#include <utility>

#include "modbus/exception_codes.h"
#include "modbus/modbus_connection.h"
#include "modbus/modbus_error.h"

namespace modbus {

namespace {

// The reply (function, byte count, 2 x 125 bytes) and the request (function, start, count, byte
// count, 2 x 123 bytes) both stay within the 253-byte PDU.
constexpr std::int32_t MaxReadRegisters = 125;
// Function, start, count and byte count take 6 bytes, so 123 registers make 252; one more would
// make 254 and break the PDU limit.
constexpr std::int32_t MaxWriteRegisters = 123;
constexpr std::int32_t LastRegister = 65535;
// Bits pack eight to a byte: 2000 read bits fill 250 reply bytes, 1968 written bits 246 request
// bytes beside the function, start, count and byte count.
constexpr std::int32_t MaxReadBits = 2000;
constexpr std::int32_t MaxWriteBits = 1968;
// File requests: the data behind the function and its length byte stays within the PDU; at 7
// bytes per group that is 35 groups to read.
constexpr std::int32_t FileDataLimit = 251;
// 35 groups take 245 bytes; a 36th would make 252, over FileDataLimit.
constexpr std::int32_t MaxFileReadGroups = 35;
// Gives 122 words, the longest record one write group can hold behind its 7 leading bytes. It
// appears only in the error text for an empty record; the real limit is enforced on the sum in
// FileRequestBytes.
constexpr std::int32_t MaxFileRecordLength = (FileDataLimit - 7) / 2;
constexpr std::uint16_t ClearLogData = 0xFF00;
constexpr std::uint16_t CoilOn = 0xFF00;
constexpr std::uint8_t FileReferenceType = 6;

// Selects only the wording of CheckRange's errors; the numeric limit is passed separately.
enum class TRangeKind : std::uint8_t { rkBits, rkRegisters };

// Raises the count error unless 1 <= count <= limit, then the start error unless the range's
// last address is a 16-bit one; returns the count as it goes on the wire.
Word CheckRange(TRangeKind kind, Word start, std::size_t count, std::int32_t limit) {
  const bool bits = kind == TRangeKind::rkBits;
  // Must come before the address check, which subtracts 1 from `count` and would wrap on 0.
  if (count < 1 || count > static_cast<std::size_t>(limit))
    throw EModbusError::Format(bits ? SBitCountInvalid : SRegisterCountInvalid, limit);
  // The sum is done in std::size_t, so it cannot wrap at 16 bits: start 65535 with count 1 passes,
  // with count 2 the last address is 65536 and it is refused.
  if (start + count - 1 > static_cast<std::size_t>(LastRegister))
    throw EModbusError::Format(bits ? SStartingBitIndexInvalid : SStartingRegisterIndexInvalid,
                               start);
  return static_cast<Word>(count);
}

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
  // Has to be an EModbusError: checkReply catches that type alone, and this way a mismatch and a
  // failed Seek end in the same rsInvalidReply.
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
    // Ten values read two bytes: the first fills values 0 to 7, the low two bits of the second
    // fill 8 and 9, and its spare bits are ignored. An empty range reads nothing.
    if (i % 8 == 0)
      packed = NextByte(b);
    *first = (packed >> (i % 8)) & 1u;
  }
}

} // namespace

TModbusClient::TModbusClient() = default;

// Unregisters from the connection, so it does not keep a pointer to a destroyed client.
TModbusClient::~TModbusClient() {
  SetConnection(nullptr);
}

void TModbusClient::SetConnection(TModbusConnection *connection) {
  // Setting the same connection again must not unregister and register the client a second time.
  if (connection == connection_)
    return;
  if (connection_ != nullptr)
    connection_->UnregisterClient(this);
  connection_ = connection;
  if (connection_ != nullptr)
    connection_->RegisterClient(this);
}

// Clears the pointer without calling UnregisterClient, so nothing is called on the connection from
// here. Requests made afterwards fail in CheckConnection until another connection is set.
void TModbusClient::ConnectionDestroyed() {
  connection_ = nullptr;
}

void TModbusClient::SetServerAddress(std::uint8_t address) {
  if (address == serverAddress_)
    return;
  // Checked before the assignment, so a refused address leaves the old one in force.
  if (address < MinServerAddress || address > MaxServerAddress)
    throw EModbusError::Format(SValueOutOfRange, MinServerAddress, MaxServerAddress);
  serverAddress_ = address;
}

// Every request method and ProcessReply call this first, because NewTransaction, Queue and
// ProcessReply use `connection_` without testing it. The null test must stay in front of the calls
// made through the pointer.
void TModbusClient::CheckConnection() const {
  if (connection_ == nullptr || !connection_->Active() || connection_->Loading() ||
      connection_->Designing())
    throw EModbusError(SNoActiveConnection);
}

// Starts a request with the client's current address, timeout and attempt count; changing those
// settings later does not alter a transaction already built. Callers validate their arguments
// before coming here, so a refused request uses up no transaction id. `connection_` must not be
// null.
std::unique_ptr<TModbusTransaction> TModbusClient::NewTransaction(std::int32_t UserData) {
  auto transaction = std::make_unique<TModbusTransaction>(connection_->TransmissionMode());
  transaction->Info.TransactionID = connection_->NextTransactionID();
  transaction->Info.ServerAddress = serverAddress_;
  transaction->Info.UserData = UserData;
  transaction->ReceiveTimeout = receiveTimeout_;
  transaction->MaxAttempts = maxAttempts_;
  // Writes the leading address, so the function code each caller writes next lands at offset 1,
  // where ProcessReply looks for it.
  connection_->WriteAddress(this, transaction->Request);
  return transaction;
}

std::uint32_t TModbusClient::Queue(std::unique_ptr<TModbusTransaction> transaction) {
  // Must be the last write to the request: the checksum covers everything before it.
  connection_->AppendChecksum(transaction->Request);
  // Read before the transaction is moved away, since the pointer can no longer be used after that.
  const std::uint32_t id = transaction->Info.TransactionID;
  connection_->QueueTransaction(std::move(transaction));
  return id;
}

std::uint32_t TModbusClient::ReadRange(std::uint8_t Function, Word Start, Word Count,
                                       std::int32_t UserData) {
  CheckConnection();
  // Only these two codes are limited as bits (2000); any other code passed in gets the register
  // limit of 125.
  const bool bits = Function == fnReadCoils || Function == fnReadDiscreteInputs;
  if (bits)
    CheckRange(TRangeKind::rkBits, Start, Count, MaxReadBits);
  else
    CheckRange(TRangeKind::rkRegisters, Start, Count, MaxReadRegisters);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(Function);
  t->Request.WriteWord(Start);
  t->Request.WriteWord(Count);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::ReadHoldingRegisters(Word StartReg, Word RegCount,
                                                  std::int32_t UserData) {
  return ReadRange(fnReadHoldingRegisters, StartReg, RegCount, UserData);
}

std::uint32_t TModbusClient::ReadInputRegisters(Word StartReg, Word RegCount,
                                                std::int32_t UserData) {
  return ReadRange(fnReadInputRegisters, StartReg, RegCount, UserData);
}

std::uint32_t TModbusClient::ReadCoils(Word StartBit, Word BitCount, std::int32_t UserData) {
  return ReadRange(fnReadCoils, StartBit, BitCount, UserData);
}

std::uint32_t TModbusClient::ReadDiscreteInputs(Word StartBit, Word BitCount,
                                                std::int32_t UserData) {
  return ReadRange(fnReadDiscreteInputs, StartBit, BitCount, UserData);
}

// Has no range check, since every 16-bit address and value fits its field. The same holds for
// WriteSingleCoil and MaskWriteSingleRegister.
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
  // The vector's full size is compared before it is narrowed to a Word, so 65537 values are
  // refused instead of passing as 1.
  const Word count =
      CheckRange(TRangeKind::rkRegisters, StartReg, RegValues.size(), MaxWriteRegisters);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnWriteMultipleRegisters);
  t->Request.WriteWord(StartReg);
  t->Request.WriteWord(count);
  // Fits one byte because CheckRange allowed at most 123 registers, which is 246 bytes.
  t->Request.WriteByte(static_cast<std::uint8_t>(2 * count));
  for (Word v : RegValues)
    t->Request.WriteWord(v);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::WriteSingleCoil(Word BitAddr, bool BitValue, std::int32_t UserData) {
  CheckConnection();
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnWriteSingleCoil);
  t->Request.WriteWord(BitAddr);
  // The reply parser SingleCoilWrite compares with the same constant to turn the word back into a
  // bool.
  t->Request.WriteWord(BitValue ? CoilOn : 0);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::WriteMultipleCoils(Word StartBit, const TBitValues &BitValues,
                                                std::int32_t UserData) {
  CheckConnection();
  const Word count = CheckRange(TRangeKind::rkBits, StartBit, BitValues.size(), MaxWriteBits);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnWriteMultipleCoils);
  t->Request.WriteWord(StartBit);
  t->Request.WriteWord(count);
  // Rounds up to whole bytes: 8 coils take 1, 10 take 2, and the limit of 1968 takes 246.
  t->Request.WriteByte(static_cast<std::uint8_t>((count + 7) / 8));
  std::uint8_t packed = 0;
  for (std::size_t i = 0; i < BitValues.size(); ++i) {
    if (BitValues[i])
      packed |= static_cast<std::uint8_t>(1u << (i % 8));
    // Writes on each eighth bit and after the last value. Ten values write at i = 7 and i = 9;
    // sixteen write at 7 and 15 with no extra byte, which keeps the data equal to the byte count
    // above. Unused high bits of the last byte are 0.
    if (i % 8 == 7 || i + 1 == BitValues.size()) {
      t->Request.WriteByte(packed);
      packed = 0;
    }
  }
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::ReadExceptionStatus(std::int32_t UserData) {
  CheckConnection();
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnReadExceptionStatus);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::Diagnostics(TDiagnosticAction Action, Word Data,
                                         std::int32_t UserData) {
  CheckConnection();
  // Relies on the order of the enumeration: daClearOverrunCounter must remain the last action that
  // can be sent.
  if (Action > daClearOverrunCounter)
    throw EModbusError(SDiagnosticActionNotRecognized);
  // The caller's Data is used for daReturnQueryData alone; other actions send 0, except the
  // log-clearing restart. DiagnosticsReply later finds the action again from the sub-function and
  // this word together, so both have to be written as chosen here.
  Word data = 0;
  if (Action == daReturnQueryData)
    data = Data;
  else if (Action == daRestartCommunicationsClearLog)
    data = ClearLogData;
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnDiagnostics);
  t->Request.WriteWord(DiagnosticSubFunction(Action));
  t->Request.WriteWord(data);
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::ReportServerIdentification(std::int32_t UserData) {
  CheckConnection();
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnReportServerIdentification);
  return Queue(std::move(t));
}

namespace {

// Checks a file request's groups: a count within 1..maxGroups, no empty group, and the bytes
// each group takes (fixed + 2 x length) within the frame's FileDataLimit. Returns that total.
std::int32_t FileRequestBytes(const TModbusFileRecordList &list, std::int32_t maxGroups,
                              std::int32_t fixed) {
  // Zero groups are refused as well as too many, so the callers' loops write at least one group.
  if (list.Count() < 1 || list.Count() > maxGroups)
    throw EModbusError::Format(SFileRecordCountInvalid, maxGroups);
  std::int32_t bytes = 0;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    const TModbusFileRecord &record = list.Items(i);
    if (record.RecordLength() < 1)
      throw EModbusError::Format(SRegisterCountInvalid, MaxFileRecordLength);
    // With a fixed part of 7, a record of 10 words takes 27 bytes of a write request; with 2 it
    // takes 22 bytes of a read reply.
    bytes += fixed + 2 * record.RecordLength();
  }
  if (bytes > FileDataLimit)
    throw EModbusError::Format(SFileRequestTooLong, bytes, FileDataLimit);
  return bytes;
}

} // namespace

std::uint32_t TModbusClient::ReadFileRecord(const TModbusFileRecordList &FileRecList,
                                            std::int32_t UserData) {
  CheckConnection();
  // The reply's groups (length byte, type byte, the words) are what must fit.
  FileRequestBytes(FileRecList, MaxFileReadGroups, 2);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnReadFileRecord);
  // Each group below is 7 bytes (type 1, file 2, record 2, length 2), so 3 groups write 21. The
  // maximum of 35 groups gives 245 and still fits the byte. FileRecordRead divides by the same 7
  // to get the number of groups back.
  t->Request.WriteByte(static_cast<std::uint8_t>(7 * FileRecList.Count()));
  for (std::int32_t i = 0; i < FileRecList.Count(); ++i) {
    const TModbusFileRecord &record = FileRecList.Items(i);
    t->Request.WriteByte(FileReferenceType);
    t->Request.WriteWord(record.FileNumber());
    t->Request.WriteWord(record.RecordNumber());
    t->Request.WriteWord(record.RecordLength());
  }
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::WriteFileRecord(const TModbusFileRecordList &FileRecList,
                                             std::int32_t UserData) {
  CheckConnection();
  // The smallest write group is 9 bytes, 7 fixed and one word, so no more than 27 groups can fit
  // in 251.
  const std::int32_t bytes = FileRequestBytes(FileRecList, FileDataLimit / 9, 7);
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnWriteFileRecord);
  // The total is at most 251 here, so the cast loses nothing. It counts the bytes behind this one,
  // without the checksum, and FileRecordWrite uses it to find the end of the groups.
  t->Request.WriteByte(static_cast<std::uint8_t>(bytes));
  for (std::int32_t i = 0; i < FileRecList.Count(); ++i) {
    const TModbusFileRecord &record = FileRecList.Items(i);
    t->Request.WriteByte(FileReferenceType);
    t->Request.WriteWord(record.FileNumber());
    t->Request.WriteWord(record.RecordNumber());
    t->Request.WriteWord(record.RecordLength());
    // The length byte was computed from RecordLength, so it is right only when Values holds
    // exactly that many words.
    for (Word v : record.Values())
      t->Request.WriteWord(v);
  }
  return Queue(std::move(t));
}

std::uint32_t TModbusClient::MaskWriteSingleRegister(Word RegAddr, Word AndMask, Word OrMask,
                                                     std::int32_t UserData) {
  CheckConnection();
  auto t = NewTransaction(UserData);
  t->Request.WriteByte(fnMaskWriteSingleRegister);
  t->Request.WriteWord(RegAddr);
  t->Request.WriteWord(AndMask);
  t->Request.WriteWord(OrMask);
  return Queue(std::move(t));
}

// One parser per function code: each reads what it needs of the request from offset 2, checks a
// valid reply through `checkReply` and raises its event.
struct TReplyParsers {
  // Refers to the parts of one transaction for the length of a single ProcessReply call. `info` is
  // the transaction's own, so a status changed by a parser is seen by the event and stays in the
  // transaction.
  struct TContext {
    TModbusClient &client;
    TModbusBuffer &request;
    TModbusBuffer &reply;
    TTransactionInfo &info;
    std::int32_t checksumSize;

    // Runs `check` on a reply the thread judged valid, from offset 2. A mismatch, or a reply
    // too short for its fields, makes it invalid; values taken before that stay. The checksum
    // is hidden from the parser meanwhile, so a reply that is short by a field or two cannot
    // hand out its CRC (or LRC) as data.
    template <typename Check> void checkReply(Check &&check) {
      // Any other status is left as it is and `check` does not run. The parsers still raise their
      // event afterwards, with the values they started from, so a handler learns of failed
      // requests too.
      if (info.ReplyStatus != rsValidReply)
        return;
      // Puts the full size back through its destructor, whether `check` returns or raises, so the
      // reply keeps its checksum for whoever reads it next. The size was valid before, so setting
      // it again does not raise.
      struct RestoreSize {
        TModbusBuffer &buffer;
        std::int32_t size;
        ~RestoreSize() { buffer.SetSize(size); }
      } restore{reply, reply.Size()};
      try {
        // Inside the try because a reply shorter than its checksum gives a negative size, which
        // SetSize refuses; the catch then makes it an invalid reply.
        reply.SetSize(restore.size - checksumSize);
        // Skips address and function code. Fails like a mismatch when fewer than two bytes are
        // left without the checksum.
        reply.SetPosition(2);
        check();
      } catch (const EModbusError &) {
        info.ReplyStatus = rsInvalidReply;
      }
    }
  };
  using TParser = void (*)(TContext &);

  static void Bits(TContext &c, bool coils) {
    // ProcessReply left the request at offset 2, just behind the function code.
    const Word start = NextWord(c.request);
    const Word count = NextWord(c.request);
    // Sized from the request, not the reply, so the event gets exactly the number of values asked
    // for, false where nothing was received.
    TBitValues bits(count, false);
    c.checkReply([&] {
      // Ten bits asked for must come back with a byte count of 2; otherwise no bit is taken.
      Expect(NextByte(c.reply) == (count + 7) / 8);
      UnpackBits(c.reply, bits.begin(), bits.end());
    });
    if (coils)
      c.client.DoCoilsRead(c.info, start, count, bits);
    else
      c.client.DoDiscreteInputsRead(c.info, start, count, bits);
  }
  static void CoilsRead(TContext &c) { Bits(c, true); }
  static void DiscreteInputsRead(TContext &c) { Bits(c, false); }

  static void Registers(TContext &c, bool holding) {
    const Word start = NextWord(c.request);
    const Word count = NextWord(c.request);
    // Starts as zeros. If the reply to a two-register read breaks off after the first word, that
    // word stays, the second remains 0, and the status becomes rsInvalidReply.
    TRegValues values(count, 0);
    c.checkReply([&] {
      Expect(NextByte(c.reply) / 2 == count);
      for (Word &v : values)
        v = NextWord(c.reply);
    });
    if (holding)
      c.client.DoHoldingRegistersRead(c.info, start, count, values);
    else
      c.client.DoInputRegistersRead(c.info, start, count, values);
  }
  static void HoldingRegistersRead(TContext &c) { Registers(c, true); }
  static void InputRegistersRead(TContext &c) { Registers(c, false); }

  // Address and value come back as sent.
  static std::pair<Word, Word> Echo(TContext &c) {
    // Both words are read from the request before the reply is looked at, so the event reports
    // what was sent even when no valid reply came.
    const Word address = NextWord(c.request);
    const Word value = NextWord(c.request);
    c.checkReply([&] {
      Expect(NextWord(c.reply) == address);
      Expect(NextWord(c.reply) == value);
    });
    return {address, value};
  }
  static void SingleCoilWrite(TContext &c) {
    const auto [address, value] = Echo(c);
    // Any word other than CoilOn counts as off.
    c.client.DoSingleCoilWrite(c.info, address, value == CoilOn);
  }
  static void SingleRegisterWrite(TContext &c) {
    const auto [address, value] = Echo(c);
    c.client.DoSingleRegisterWrite(c.info, address, value);
  }

  static void ExceptionStatusRead(TContext &c) {
    TExceptionStatusValues status{};
    c.checkReply([&] {
      const std::uint8_t packed = NextByte(c.reply);
      // Entry i takes bit i, the least significant bit first; without a valid reply every entry
      // stays false.
      for (std::size_t i = 0; i < status.size(); ++i)
        status[i] = (packed >> i) & 1u;
    });
    c.client.DoExceptionStatusRead(c.info, status);
  }

  static void DiagnosticsReply(TContext &c) {
    const Word subFunction = NextWord(c.request);
    const Word data = NextWord(c.request);
    const auto action = DiagnosticActionOf(subFunction, data);
    // Raised outside checkReply, so it leaves ProcessReply as an error instead of marking the
    // reply invalid, and no event follows.
    if (!action)
      throw EModbusError(SDiagnosticActionNotRecognized);
    Word result = 0;
    c.checkReply([&] {
      Expect(NextWord(c.reply) == subFunction);
      const Word replyData = NextWord(c.reply);
      // For an action that echoes, the data is only compared and the event's result stays 0; for
      // the others the returned word is the result and cannot be checked.
      if (DiagnosticEchoesData(*action))
        Expect(replyData == data);
      else
        result = replyData;
    });
    c.client.DoDiagnostics(c.info, *action, result);
  }

  // Start and count come back; the values are the request's.
  static std::pair<Word, Word> StartAndCount(TContext &c, Word start, Word count) {
    c.checkReply([&] {
      Expect(NextWord(c.reply) == start);
      Expect(NextWord(c.reply) == count);
    });
    return {start, count};
  }
  static void MultipleCoilsWrite(TContext &c) {
    const Word start = NextWord(c.request);
    const Word count = NextWord(c.request);
    c.request.Seek(bsNextByte); // byte count
    TBitValues bits(count, false);
    // The values come from the request, because the reply repeats only start and count.
    UnpackBits(c.request, bits.begin(), bits.end());
    StartAndCount(c, start, count);
    c.client.DoMultipleCoilsWrite(c.info, start, count, bits);
  }
  static void MultipleRegistersWrite(TContext &c) {
    const Word start = NextWord(c.request);
    const Word count = NextWord(c.request);
    c.request.Seek(bsNextByte); // byte count
    // The count read from the request also sets how many words are read, which keeps the loop
    // clear of the checksum behind them.
    TRegValues values(count, 0);
    for (Word &v : values)
      v = NextWord(c.request);
    StartAndCount(c, start, count);
    c.client.DoMultipleRegistersWrite(c.info, start, count, values);
  }

  static void ServerIdentificationReport(TContext &c) {
    std::int32_t count = 0;
    TServerIdentificationData data;
    c.checkReply([&] {
      // Taken before the bytes themselves, so for a reply that is cut short the event's Count can
      // be larger than the number of bytes in `data`.
      count = NextByte(c.reply);
      data.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i)
        data.push_back(NextByte(c.reply));
    });
    c.client.DoServerIdentificationReport(c.info, count, data);
  }

  static void FileRecordRead(TContext &c) {
    TModbusFileRecordList records;
    // A length byte of 14 means two groups of 7 bytes.
    const std::int32_t subRequests = NextByte(c.request) / 7;
    for (std::int32_t i = 0; i < subRequests; ++i) {
      c.request.Seek(bsNextByte); // reference type
      const Word file = NextWord(c.request);
      const Word record = NextWord(c.request);
      const Word length = NextWord(c.request);
      // The records are laid out from the request first; the reply holds no file or record numbers
      // and is matched to them by order alone.
      records.Add(file, record, length);
    }
    c.checkReply([&] {
      // Each group is a length byte, a type byte and its words: records of 3 and 5 words give 8 +
      // 12 = 20. FileRequestBytes limited the same sum to 251 before sending, so it fits the
      // reply's byte count.
      std::int32_t expected = 0;
      for (std::int32_t i = 0; i < records.Count(); ++i)
        expected += 2 * records.Items(i).RecordLength() + 2;
      Expect(NextByte(c.reply) == expected);
      for (std::int32_t i = 0; i < records.Count(); ++i) {
        TModbusFileRecord &record = records.Items(i);
        // The group's length counts the type byte but not itself: 3 words give 7.
        Expect(NextByte(c.reply) == 2 * record.RecordLength() + 1);
        Expect(NextByte(c.reply) == FileReferenceType);
        for (std::int32_t k = 0; k < record.RecordLength(); ++k)
          record.SetValue(k, NextWord(c.reply));
      }
    });
    c.client.DoFileRecordRead(c.info, records);
  }

  static void FileRecordWrite(TContext &c) {
    TModbusFileRecordList records;
    // The length byte is at offset 2 and the groups start at 3, so a length of 27 ends them at
    // offset 30, before the checksum. Groups vary in size here, so the loop runs by position and
    // not by a count.
    const std::int32_t end = 3 + NextByte(c.request);
    while (c.request.Position() < end) {
      c.request.Seek(bsNextByte); // reference type
      const Word file = NextWord(c.request);
      const Word recordNumber = NextWord(c.request);
      const Word length = NextWord(c.request);
      // The reference is used only until the next Add, so it does not depend on records staying in
      // place as the list grows.
      TModbusFileRecord &record = records.Add(file, recordNumber, length);
      for (std::int32_t k = 0; k < length; ++k)
        record.SetValue(k, NextWord(c.request));
    }
    // The server echoes the whole request, so any difference, checksum included, is a mismatch.
    if (c.info.ReplyStatus == rsValidReply &&
        !std::ranges::equal(c.reply.Bytes(), c.request.Bytes()))
      c.info.ReplyStatus = rsInvalidReply;
    c.client.DoFileRecordWrite(c.info, records);
  }

  static void SingleRegisterMaskWrite(TContext &c) {
    const Word address = NextWord(c.request);
    const Word andMask = NextWord(c.request);
    const Word orMask = NextWord(c.request);
    // All three words must come back as sent; the event gets the request's words in either case.
    c.checkReply([&] {
      Expect(NextWord(c.reply) == address);
      Expect(NextWord(c.reply) == andMask);
      Expect(NextWord(c.reply) == orMask);
    });
    c.client.DoSingleRegisterMaskWrite(c.info, address, andMask, orMask);
  }

  // Indexed by function code; a code without a parser raises no event.
  static constexpr std::array<TParser, 23> Table = [] {
    // Entries not assigned below stay null, which is what ProcessReply tests. The table is built
    // at compile time, so a function code beyond the last entry stops the build instead of writing
    // outside the array.
    std::array<TParser, 23> t{};
    t[fnReadCoils] = CoilsRead;
    t[fnReadDiscreteInputs] = DiscreteInputsRead;
    t[fnReadHoldingRegisters] = HoldingRegistersRead;
    t[fnReadInputRegisters] = InputRegistersRead;
    t[fnWriteSingleCoil] = SingleCoilWrite;
    t[fnWriteSingleRegister] = SingleRegisterWrite;
    t[fnReadExceptionStatus] = ExceptionStatusRead;
    t[fnDiagnostics] = DiagnosticsReply;
    t[fnWriteMultipleCoils] = MultipleCoilsWrite;
    t[fnWriteMultipleRegisters] = MultipleRegistersWrite;
    t[fnReportServerIdentification] = ServerIdentificationReport;
    t[fnReadFileRecord] = FileRecordRead;
    t[fnWriteFileRecord] = FileRecordWrite;
    t[fnMaskWriteSingleRegister] = SingleRegisterMaskWrite;
    return t;
  }();
};

// Takes the function code from the request, not the reply, so the right event is raised even when
// the reply is missing or belongs to something else. Raises if the connection is no longer active,
// in which case no event is raised.
void TModbusClient::ProcessReply(TModbusTransaction &transaction) {
  CheckConnection();
  // Offset 0 is the address. Reading the function code then leaves the position at 2, where the
  // parsers expect it.
  transaction.Request.SetPosition(1);
  const std::uint8_t function = NextByte(transaction.Request);
  // The size test has to come first, since it keeps the index inside the table.
  if (function >= TReplyParsers::Table.size() || TReplyParsers::Table[function] == nullptr)
    return;
  // The last field is the checksum's size for checkReply: two bytes in tmRTU mode, one in any
  // other.
  TReplyParsers::TContext context{*this, transaction.Request, transaction.Reply, transaction.Info,
                                  connection_->TransmissionMode() == tmRTU ? 2 : 1};
  TReplyParsers::Table[function](context);
}

std::string TModbusClient::TranslateExceptionCode(std::uint8_t ExceptionCode) {
  // The default text is set first, so the handler receives it by reference and may keep, extend or
  // replace it.
  std::string description = DefaultExceptionDescription(ExceptionCode);
  DoTranslateExceptionCode(ExceptionCode, description);
  return description;
}

void TModbusClient::DoTranslateExceptionCode(std::uint8_t ExceptionCode, std::string &Description) {
  if (OnTranslateExceptionCode)
    OnTranslateExceptionCode(*this, ExceptionCode, Description);
}

// Like the other event methods, does nothing when no handler is set. BitValues belongs to the
// parser and ends with the call, so a handler that needs it later must copy it.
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

// The list is a local of the parser that the handler may change but must not refer to after it
// returns. Without a valid reply it still names the records asked for.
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

// Count is what the server announced; check Info.ReplyStatus before relying on Data having that
// many bytes.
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

// Address and value are those of the request, so only Info.ReplyStatus tells whether the server
// confirmed the write.
void TModbusClient::DoSingleRegisterWrite(const TTransactionInfo &Info, Word RegAddr,
                                          Word RegValue) {
  if (OnSingleRegisterWrite)
    OnSingleRegisterWrite(*this, Info, RegAddr, RegValue);
}

} // namespace modbus
