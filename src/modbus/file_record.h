// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File records of the read/write file record functions (20 and 21).

#include <cstdint>
#include <memory>
#include <vector>

#include "modbus/modbus_types.h"

namespace modbus {

// One group of consecutive records (registers) of a file; file record numbers stop at 9999.
class TModbusFileRecord {
public:
  // Raises "Starting register index is invalid (%d)" with `recordNumber` when the group would
  // end past record 9999.
  TModbusFileRecord(Word fileNumber, Word recordNumber, Word recordLength);

  Word FileNumber() const { return fileNumber_; }
  Word RecordNumber() const { return recordNumber_; }
  Word RecordLength() const { return static_cast<Word>(values_.size()); }

  const TRegValues &Values() const { return values_; }
  // Returns value i. Raises "Register index is invalid (%d)" with i outside 0..RecordLength-1.
  Word Value(std::int32_t i) const;
  // Stores value i. Raises as Value.
  void SetValue(std::int32_t i, Word value);

private:
  Word fileNumber_;
  Word recordNumber_;
  TRegValues values_;
};

// Owns its records.
class TModbusFileRecordList {
public:
  TModbusFileRecordList() = default;
  TModbusFileRecordList(const TModbusFileRecordList &) = delete;
  TModbusFileRecordList &operator=(const TModbusFileRecordList &) = delete;

  // Creates a record, appends it and returns it. Raises as TModbusFileRecord's constructor.
  TModbusFileRecord &Add(Word fileNumber, Word recordNumber, Word recordLength);
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  // Returns record i. Raises "Register index is invalid (%d)" with i out of range.
  TModbusFileRecord &Items(std::int32_t i);
  const TModbusFileRecord &Items(std::int32_t i) const;
  // Frees and removes record i. Raises as Items.
  void Delete(std::int32_t i);
  void Clear();

private:
  void CheckIndex(std::int32_t i) const;
  std::vector<std::unique_ptr<TModbusFileRecord>> items_;
};

} // namespace modbus
