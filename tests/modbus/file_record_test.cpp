// SPDX-License-Identifier: GPL-3.0-or-later
// File records and their owning list.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modbus/file_record.h"
#include "modbus/modbus_error.h"

namespace modbus {
namespace {

// Exercises file records and the list that holds them, above all their range and index checks.
// This helper runs an operation and returns the text of the EModbusError it raises, or an empty
// string if it finishes, so success and refusal are compared in the same way. Other exception
// types pass through and fail the test.
std::string ErrorOf(const std::function<void()> &op) {
  try {
    op();
  } catch (const EModbusError &e) {
    return e.what();
  }
  return "";
}

struct RecordCase {
  Word recordNumber, recordLength;
  const char *error;
};

class FileRecordLimit : public testing::TestWithParam<RecordCase> {};

TEST_P(FileRecordLimit, LastRecordIs9999) {
  const RecordCase &c = GetParam();
  EXPECT_EQ(ErrorOf([&] { TModbusFileRecord(4, c.recordNumber, c.recordLength); }), c.error);
}

// A record is accepted while number plus length is at most 10000: 9990 + 10 fits, 9991 + 10 =
// 10001 does not. For 65535 and 1 the sum would wrap to 0 in 16 bits, so the check has to be done
// in a wider type.
INSTANTIATE_TEST_SUITE_P(
    , FileRecordLimit,
    testing::Values(RecordCase{9990, 10, ""},
                    RecordCase{9991, 10, "Starting register index is invalid (9991)"},
                    RecordCase{0, 10000, ""},
                    RecordCase{1, 10000, "Starting register index is invalid (1)"},
                    RecordCase{65535, 1, "Starting register index is invalid (65535)"},
                    RecordCase{9999, 1, ""}, RecordCase{0, 0, ""}));

TEST(FileRecord, ValuesStartAtZeroAndAreIndexChecked) {
  TModbusFileRecord record(4, 1, 3);
  EXPECT_EQ(record.FileNumber(), 4);
  EXPECT_EQ(record.RecordNumber(), 1);
  EXPECT_EQ(record.Values(), (TRegValues{0, 0, 0}));
  record.SetValue(2, 0xBEEF);
  EXPECT_EQ(record.Value(2), 0xBEEF);
  // With three values the valid indexes are 0 to 2, so 3 and -1 are the nearest refused ones on
  // either side.
  EXPECT_EQ(ErrorOf([&] { record.SetValue(3, 1); }), "Register index is invalid (3)");
  EXPECT_EQ(ErrorOf([&] { record.SetValue(-1, 1); }), "Register index is invalid (-1)");
  EXPECT_EQ(ErrorOf([&] { (void)record.Value(3); }), "Register index is invalid (3)");
}

TEST(FileRecordList, AddDeleteClear) {
  TModbusFileRecordList list;
  list.Add(1, 0, 2);
  // Add gives access to the record inside the list, so the 7 written here is still found there
  // after the first record is deleted.
  list.Add(2, 10, 1).SetValue(0, 7);
  list.Add(3, 20, 4);
  EXPECT_EQ(ErrorOf([&] { list.Add(4, 9999, 2); }), "Starting register index is invalid (9999)");
  ASSERT_EQ(list.Count(), 3) << "a refused record is not appended";
  list.Delete(0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).FileNumber(), 2);
  EXPECT_EQ(list.Items(0).Value(0), 7);
  // Two records remain, so index 2, valid before the deletion, is now one past the end.
  EXPECT_EQ(ErrorOf([&] { list.Delete(2); }), "Register index is invalid (2)");
  EXPECT_EQ(ErrorOf([&] { (void)list.Items(-1); }), "Register index is invalid (-1)");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace modbus
