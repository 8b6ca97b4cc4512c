// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SQL of the samples and aggregates rows, shared by the writer, the reader and the
// migrations so that each column list exists once.

#include <string>

#include "recording/records.h"
#include "recording/sample.h"
#include "recording/sqlite_db.h"

namespace recording {

// INSERT OR REPLACE of (unit, t, v).
const std::string &SampleInsertSql();
void RunSampleInsert(TStatement &insert, const TSample &sample);
// A row of (unit, t, v), as a SELECT of every unit's samples gives it.
TSample ReadSample(const TStatement &select);
// SELECT of one unit's (t, v) with parameters unit, from, to: the unit is known, and reading
// it back from every row is a fair share of a long read's cost.
const std::string &UnitSampleSelectSql();
// A row of that SELECT, into `sample` (no copy of the values on the way).
void ReadUnitSampleInto(const TStatement &select, std::uint8_t unit, TSample &sample);

// Upsert of one aggregates row; the values of a minute written again replace the old ones.
const std::string &AggregateUpsertSql();
void RunAggregateUpsert(TStatement &upsert, const TAggregate &aggregate);
// SELECT of an aggregates row with parameters unit, from, to.
const std::string &AggregateSelectSql();
TAggregate ReadAggregate(const TStatement &select);

} // namespace recording
