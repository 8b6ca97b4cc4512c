// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SQL of the samples and aggregates rows, shared by the writer, the reader and the
// migrations so that each column list exists once.

#include <string>

#include "recording/records.h"
#include "recording/sample.h"
#include "recording/sample_block.h"
#include "recording/sqlite_db.h"

namespace recording {

// A row of (unit, t, v): one sample, as files before version 4 kept them.
TSample ReadSample(const TStatement &select);

// The statements that write a block of samples, prepared once per open file.
struct TSampleBlockStatements {
  explicit TSampleBlockStatements(TDatabase &db);
  TStatement Insert, Update;
};
// Writes `block` of `unit`: its own row again when it has one (a block grows for a minute),
// else a new row. Returns the row's id. The caller owns the transaction.
std::int64_t WriteSampleBlock(TDatabase &db, TSampleBlockStatements &statements, std::uint8_t unit,
                              const TSampleBlock &block);

// SELECT of one unit's blocks (t0, count, channels, v) with parameters unit, from, to, in
// time order: `from` is the start of the minute of the first time wanted, since a block's
// samples all lie in the minute of its t0.
const std::string &SampleBlockSelectSql();

// Upsert of one aggregates row; the values of a minute written again replace the old ones.
const std::string &AggregateUpsertSql();
void RunAggregateUpsert(TStatement &upsert, const TAggregate &aggregate);
// SELECT of an aggregates row with parameters unit, from, to.
const std::string &AggregateSelectSql();
TAggregate ReadAggregate(const TStatement &select);

} // namespace recording
