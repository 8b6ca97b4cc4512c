// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reading side of the recording, on a read-only connection of its own, so a window can read
// while the recorder writes (WAL lets both go on). Spans are half-open: from <= time < to, Unix ms.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // Units() lists, by address, the units that answered at least once: with a sample, a minute
  // or a parameter snapshot; a name or events alone do not count.
  std::vector<TUnitRecord> Units();
  std::vector<TSample> Samples(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<TAggregate> Aggregates(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  // unit 0: every unit.
  std::vector<TEventRecord> Events(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<THealthRecord> Health(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs);
  std::vector<TParameterSnapshot> ParameterSnapshots(std::uint8_t unit, std::int64_t fromMs,
                                                     std::int64_t toMs);
  // The same rows one at a time, for spans too long to hold as TSample values (a month of one
  // unit is 2.6 million of them); `row` is valid only during the call.
  void ForEachSample(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs,
                     const std::function<void(const TSample &row)> &visit);
  void ForEachAggregate(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs,
                        const std::function<void(const TAggregate &row)> &visit);
  // The first and last time recorded for `unit` (samples or minute aggregates, whose time is the
  // start of the minute); none when nothing is.
  struct TExtent {
    std::int64_t FirstMs = 0;
    std::int64_t LastMs = 0;
  };
  std::optional<TExtent> Extent(std::uint8_t unit);
  // The schema version of the file.
  int SchemaVersion();

private:
  // Appends the samples of [fromMs, toMs) to `out` a minute at a time, calling `minuteDone`
  // (when given) after each minute; blocks of the same minute (a restart, a clock set back)
  // are merged in time order, the later of two samples of the same time kept.
  void ScanSamples(std::uint8_t unit, std::int64_t fromMs, std::int64_t toMs,
                   std::vector<TSample> &out, const std::function<void()> &minuteDone);

  std::unique_ptr<TDatabase> db_;
};

} // namespace recording
