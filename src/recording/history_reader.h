// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reading side of the recording, on a read-only connection of its own, so a window can read
// while the recorder writes (WAL lets both go on). Spans are half-open: from <= time < to, Unix ms.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recording/records.h"
#include "recording/sample.h"

namespace recording {

class TDatabase;

class THistoryReader {
public:
  // Opens `path` read-only. Raises ESqliteError when it cannot (no file, not a database).
  explicit THistoryReader(const std::string &path);
  ~THistoryReader();
  THistoryReader(const THistoryReader &) = delete;
  THistoryReader &operator=(const THistoryReader &) = delete;

  // Each returns rows in time order and raises ESqliteError (SQLITE_BUSY included).
  std::vector<TUnitRecord> Units();
  std::vector<TSample> Samples(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<TAggregate> Aggregates(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  // unit 0: every unit.
  std::vector<TEventRecord> Events(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<THealthRecord> Health(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<TParameterSnapshot> ParameterSnapshots(std::uint8_t unit, std::int64_t fromMs,
                                                     std::int64_t toMs);
  // The schema version of the file.
  int SchemaVersion();

private:
  std::unique_ptr<TDatabase> db_;
};

} // namespace recording
