// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/file_record.h"

#include "modbus/modbus_error.h"

namespace modbus {

namespace {
// Keeps groups of file record values and a list that owns them. A group is checked against the
// last record number when it is built and keeps its length from then on. The list holds groups
// through unique_ptr, so a reference returned by Add survives the growth of the list and ends only
// when its own record is deleted or the list is cleared or destroyed.
constexpr std::int32_t LastRecordNumber = 9999;
}

TModbusFileRecord::TModbusFileRecord(Word fileNumber, Word recordNumber, Word recordLength)
    : fileNumber_(fileNumber), recordNumber_(recordNumber) {
  // Added in 32 bits, so a large start and length cannot wrap around to a small sum. Start 9990
  // with length 10 ends at 9999 and passes; length 11 is refused.
  if (static_cast<std::int32_t>(recordNumber) + recordLength - 1 > LastRecordNumber)
    throw EModbusError::Format(SStartingRegisterIndexInvalid, recordNumber);
  values_.assign(recordLength, 0);
}

Word TModbusFileRecord::Value(std::int32_t i) const {
  if (i < 0 || i >= static_cast<std::int32_t>(values_.size()))
    throw EModbusError::Format(SRegisterIndexInvalid, i);
  return values_[static_cast<std::size_t>(i)];
}

void TModbusFileRecord::SetValue(std::int32_t i, Word value) {
  if (i < 0 || i >= static_cast<std::int32_t>(values_.size()))
    throw EModbusError::Format(SRegisterIndexInvalid, i);
  values_[static_cast<std::size_t>(i)] = value;
}

TModbusFileRecord &TModbusFileRecordList::Add(Word fileNumber, Word recordNumber,
                                              Word recordLength) {
  // Built before it is appended, so a refused record or a failed append leaks nothing.
  auto record = std::make_unique<TModbusFileRecord>(fileNumber, recordNumber, recordLength);
  items_.push_back(std::move(record));
  return *items_.back();
}

void TModbusFileRecordList::CheckIndex(std::int32_t i) const {
  if (i < 0 || i >= Count())
    throw EModbusError::Format(SRegisterIndexInvalid, i);
}

TModbusFileRecord &TModbusFileRecordList::Items(std::int32_t i) {
  CheckIndex(i);
  return *items_[static_cast<std::size_t>(i)];
}

const TModbusFileRecord &TModbusFileRecordList::Items(std::int32_t i) const {
  CheckIndex(i);
  return *items_[static_cast<std::size_t>(i)];
}

void TModbusFileRecordList::Delete(std::int32_t i) {
  CheckIndex(i);
  // Later records move down by one index.
  items_.erase(items_.begin() + i);
}

void TModbusFileRecordList::Clear() {
  items_.clear();
}

} // namespace modbus
