// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/recorder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

#include "recording/sample_rows.h"
#include "recording/schema.h"
#include "recording/sqlite_db.h"

namespace recording {

namespace fs = std::filesystem;
using std::chrono::system_clock;

namespace {

// Queues rows in memory and writes them to an SQLite file in batches, one transaction per batch.
// The Add methods only queue; Tick decides when Flush runs, and Flush opens the file if needed,
// calls Write and reports the outcome through the status. The queues are emptied only after a
// commit, so a failed batch is tried again whole after the retry interval. A file found damaged is
// closed, renamed at the next try and replaced by a new one. Retention runs after a successful
// flush, first by age and then by size.
std::int64_t ToMs(system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

bool IsDamage(int code) {
  // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xFF
  // is 11, SQLITE_CORRUPT.
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

// The prepared statements of one open file, made once (a batch then costs only the steps).
class TWriteStatements {
public:
  // Preparing a statement needs its table to exist, so this is built only after MigrateSchema.
  explicit TWriteStatements(TDatabase &db)
      : Blocks(db), Aggregate(db, AggregateUpsertSql()),
        Event(db, "INSERT INTO events (t, unit, kind, code, previous, text) "
                  "VALUES (?, ?, ?, ?, ?, ?)"),
        Health(db, "INSERT OR REPLACE INTO health (unit, t, status, requests, valid, no_reply, "
                   "invalid, exceptions, consecutive_failures, median_us, p95_us) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        Parameters(db, "INSERT INTO parameter_snapshots (t, unit, start_reg, registers, "
                       "controller) VALUES (?, ?, ?, ?, ?)"),
        Unit(db, "INSERT INTO units (unit, name) VALUES (?, ?) "
                 "ON CONFLICT (unit) DO UPDATE SET name = excluded.name") {}
  TSampleBlockStatements Blocks;
  TStatement Aggregate, Event, Health, Parameters, Unit;
};

TRecorder::TRecorder(TRecorderOptions options) : options_(std::move(options)) {
  if (!Open())
    retryAt_ = system_clock::now() + options_.RetryInterval;
}

// Writes the last batch, the unfinished minutes included. With no file open, no new attempt is
// made.
TRecorder::~TRecorder() {
  if (db_)
    Flush(system_clock::now());
}

// Builds everything on a local connection and hands it to db_ only when the schema and statements
// are ready, so a failure there leaves db_ empty. It pauses on failure but leaves retryAt_ to the
// caller; recording is resumed by Flush after a write.
bool TRecorder::Open() {
  try {
    std::error_code ignored;
    fs::create_directories(fs::path(options_.Path).parent_path(), ignored);
    auto db = std::make_unique<TDatabase>(options_.Path, TDatabase::TMode::dmReadWriteCreate);
    // Another program holding the file gets a moment before we call it locked.
    db->SetBusyTimeout(200);
    db->Execute("PRAGMA journal_mode=WAL");
    db->Execute("PRAGMA synchronous=NORMAL");
    MigrateSchema(*db);
    statements_ = std::make_unique<TWriteStatements>(*db);
    db_ = std::move(db);
    // Blocks remembered from a file closed before (or set aside) are not this file's rows.
    blocks_.clear();
    // A new file has no units rows, so all known units are queued again. One that is queued twice
    // or already stored does no harm, as the insert updates the name on conflict.
    for (const auto &[unit, record] : units_)
      pendingUnits_.push_back(record);
    return true;
  } catch (const ESqliteError &e) {
    statements_.reset();
    Pause(e.Code(), e.what());
  } catch (const std::exception &e) {
    statements_.reset();
    Pause(SQLITE_ERROR, e.what());
  }
  return false;
}

void TRecorder::Close() {
  // The statements belong to the connection and must be finalized before it closes.
  statements_.reset();
  db_.reset();
}

void TRecorder::Pause(int code, const std::string &reason) {
  // Compared before the status is overwritten: retries failing for the same reason do not call
  // OnStatus again.
  const bool changed = status_.State != TRecorderState::rsPaused || status_.Reason != reason;
  status_.State = TRecorderState::rsPaused;
  status_.Reason = reason;
  status_.SqliteCode = code;
  if (changed && OnStatus)
    OnStatus(status_);
}

void TRecorder::Resume() {
  // Called after each good write, so listeners hear only of the change back to recording.
  // DroppedRows is not reset.
  if (status_.State == TRecorderState::rsRecording)
    return;
  status_.State = TRecorderState::rsRecording;
  status_.Reason.clear();
  status_.SqliteCode = 0;
  if (OnStatus)
    OnStatus(status_);
}

void TRecorder::SetAsideDamagedFile() {
  Close();
  // Kept beside the new file, not deleted: what it holds may still be rescued.
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  char stamp[32];
  // The stamp is in UTC.
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", std::gmtime(&now));
  const std::string aside = options_.Path + ".damaged-" + stamp;
  std::error_code ignored;
  fs::rename(options_.Path, aside, ignored);
  // SQLite finds these files by the database's name, so they move along with it; left behind, they
  // would sit beside the new file. Either may be absent, hence the ignored error.
  for (const char *suffix : {"-wal", "-shm"})
    fs::rename(options_.Path + suffix, aside + suffix, ignored);
}

void TRecorder::SetUnit(const TUnitRecord &unit) {
  auto it = units_.find(unit.Unit);
  // An unchanged unit queues nothing, so callers may repeat this with every block.
  if (it != units_.end() && it->second == unit)
    return;
  units_[unit.Unit] = unit;
  pendingUnits_.push_back(unit);
}

void TRecorder::AddSample(const TSample &sample) {
  samples_.push_back(sample);
  TMinuteAggregator &minute = minutes_[sample.Unit];
  // The finished minute must be taken before Add, which drops it when the sample belongs to
  // another minute.
  if (minute.StartsNewMinute(sample))
    aggregates_.push_back(minute.Result(sample.Unit));
  minute.Add(sample);
  TrimPending();
}

void TRecorder::AddEvent(const TEventRecord &event) {
  events_.push_back(event);
}
void TRecorder::AddHealth(const THealthRecord &health) {
  health_.push_back(health);
}
void TRecorder::AddParameterSnapshot(const TParameterSnapshot &snapshot) {
  parameters_.push_back(snapshot);
}

std::size_t TRecorder::PendingRows() const {
  return samples_.size() + events_.size() + health_.size() + parameters_.size() +
         pendingUnits_.size();
}

void TRecorder::TrimPending() {
  // A long pause must not eat the memory: the oldest samples go first, as in the file.
  if (samples_.size() <= kMaxPending)
    return;
  // Only samples are counted and trimmed here. A dropped sample still counts in its minute's
  // aggregate, since it was added there first.
  const std::size_t excess = samples_.size() - kMaxPending;
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<long>(excess));
  status_.DroppedRows += excess;
}

void TRecorder::Tick(system_clock::time_point now) {
  // While paused, only retryAt_ decides; otherwise batches are at least a second apart, however
  // often this is called.
  if (status_.State == TRecorderState::rsPaused) {
    if (now < retryAt_)
      return;
  } else if (now - lastWrite_ < std::chrono::seconds(1)) {
    return;
  }
  Flush(now);
  if (db_ && status_.State == TRecorderState::rsRecording &&
      now - lastRetention_ >= std::chrono::minutes(1)) {
    lastRetention_ = now;
    ApplyRetention(now);
  }
}

// Does not look at retryAt_, so a direct call tries at once. Returns true only when the batch was
// committed.
bool TRecorder::Flush(system_clock::time_point now) {
  lastWrite_ = now;
  if (!db_) {
    // Relies on the code Pause stored at the last failure. It covers both a file that failed to
    // open and one that Flush closed after a failed write.
    if (status_.State == TRecorderState::rsPaused && IsDamage(status_.SqliteCode))
      SetAsideDamagedFile();
    if (!Open()) {
      retryAt_ = now + options_.RetryInterval;
      return false;
    }
  }
  try {
    Write();
    Resume();
    return true;
  } catch (const ESqliteError &e) {
    Pause(e.Code(), e.what());
    // A damaged file is set aside at the next try; anything else is retried on the same file.
    if (IsDamage(e.Code()))
      Close();
    retryAt_ = now + options_.RetryInterval;
    return false;
  }
}

void TRecorder::Write() {
  // Works on a copy, so the unfinished minutes added below do not stay in aggregates_ if the write
  // fails. These minutes are written again with each batch, their figures growing until the minute
  // ends.
  std::vector<TAggregate> aggregates = aggregates_;
  for (const auto &[unit, minute] : minutes_)
    if (!minute.Empty())
      aggregates.push_back(minute.Result(unit));
  if (pendingUnits_.empty() && samples_.empty() && events_.empty() && health_.empty() &&
      parameters_.empty() && aggregates_.empty() && aggregates.empty())
    return;
  // The samples go onto their unit's open block; the blocks change for good only once the
  // transaction commits, so a failed write is simply done again from the same samples.
  std::map<std::uint8_t, TSampleBlock> staged;
  std::vector<std::pair<std::uint8_t, TSampleBlock>> finished;
  for (const TSample &sample : samples_) {
    auto it = staged.find(sample.Unit);
    if (it == staged.end()) {
      const auto open = blocks_.find(sample.Unit);
      // Starts from a copy of the unit's open block, so new samples extend it while blocks_ keeps
      // the committed version.
      it = staged.emplace(sample.Unit, open != blocks_.end() ? open->second : TSampleBlock{}).first;
    }
    TSampleBlock &block = it->second;
    if (!block.Takes(sample)) {
      // A block that is not dirty has gained nothing since its last commit and is already in the
      // file.
      if (block.Dirty)
        finished.emplace_back(sample.Unit, std::move(block));
      block = TSampleBlock{};
    }
    block.Append(sample);
  }
  TWriteStatements &s = *statements_;
  TTransaction transaction(*db_);
  for (const TUnitRecord &u : pendingUnits_)
    s.Unit.Bind(1, std::int64_t{u.Unit}).Bind(2, std::string_view(u.Name)).Run();
  for (const auto &[unit, block] : finished)
    WriteSampleBlock(*db_, s.Blocks, unit, block);
  // Pointers into staged stay valid, since std::map does not move its elements and none are added
  // or removed before they are used.
  std::vector<std::pair<TSampleBlock *, std::int64_t>> written;
  for (auto &[unit, block] : staged)
    if (block.Dirty)
      written.emplace_back(&block, WriteSampleBlock(*db_, s.Blocks, unit, block));
  for (const TAggregate &a : aggregates)
    RunAggregateUpsert(s.Aggregate, a);
  for (const TEventRecord &e : events_)
    s.Event.Bind(1, e.TimeMs)
        .Bind(2, std::int64_t{e.Unit})
        .Bind(3, std::string_view(e.Kind))
        .Bind(4, e.Code)
        .Bind(5, e.Previous)
        .Bind(6, std::string_view(e.Text))
        .Run();
  for (const THealthRecord &h : health_)
    s.Health.Bind(1, std::int64_t{h.Unit})
        .Bind(2, h.TimeMs)
        .Bind(3, std::string_view(h.Status))
        .Bind(4, h.Requests)
        .Bind(5, h.Valid)
        .Bind(6, h.NoReply)
        .Bind(7, h.Invalid)
        .Bind(8, h.Exceptions)
        .Bind(9, h.ConsecutiveFailures)
        .Bind(10, h.MedianUs)
        .Bind(11, h.P95Us)
        .Run();
  for (const TParameterSnapshot &p : parameters_) {
    // Big-endian words, as the registers travel on the line.
    auto words = [](const std::vector<std::uint16_t> &values) {
      std::string blob;
      for (std::uint16_t v : values) {
        // High byte first: 0x1234 becomes the bytes 0x12, 0x34.
        blob.push_back(static_cast<char>(v >> 8));
        blob.push_back(static_cast<char>(v & 0xFF));
      }
      return blob;
    };
    const std::string blob = words(p.Values);
    const std::string controller = words(p.Controller);
    s.Parameters.Bind(1, p.TimeMs)
        .Bind(2, std::int64_t{p.Unit})
        .Bind(3, std::int64_t{p.StartReg})
        .BindBlob(4, blob.data(), blob.size());
    // An unknown controller is stored as NULL, not as an empty blob.
    if (controller.empty())
      s.Parameters.BindNull(5);
    else
      s.Parameters.BindBlob(5, controller.data(), controller.size());
    s.Parameters.Run();
  }
  transaction.Commit();
  // Ids and clean marks are set only after the commit, and before the blocks are moved into
  // blocks_.
  for (auto &[block, id] : written) {
    block->Id = id;
    block->Dirty = false;
  }
  for (auto &[unit, block] : staged)
    blocks_[unit] = std::move(block);
  // Reached only after the commit; an exception earlier leaves every queue as it was. minutes_ is
  // kept, because its minutes are still being gathered.
  pendingUnits_.clear();
  samples_.clear();
  events_.clear();
  health_.clear();
  parameters_.clear();
  aggregates_.clear();
}

// Returns the number of samples deleted, 0 when no file is open.
std::int64_t TRecorder::ApplyRetention(system_clock::time_point now) {
  if (!db_)
    return 0;
  std::int64_t deleted = 0;
  try {
    const std::int64_t cutoff =
        ToMs(now) -
        std::chrono::duration_cast<std::chrono::milliseconds>(options_.FullResolution).count();
    std::vector<std::int64_t> units;
    {
      // The inner scope ends this query before the deletes begin.
      TStatement list(*db_, "SELECT DISTINCT unit FROM samples");
      while (list.Step())
        units.push_back(list.Int(0));
    }
    // Whole blocks go: past the full-resolution span, those whose last sample is older; to
    // make room, those that start before the cut. Deleted counts samples, not rows.
    TStatement dropOld(*db_, "DELETE FROM samples WHERE unit = ?1 AND t0 < ?2 AND t1 < ?2"
                             " RETURNING count");
    TStatement dropStart(*db_, "DELETE FROM samples WHERE unit = ?1 AND t0 < ?2 RETURNING count");
    // One transaction covers all units for a given cut. Each step returns the sample count of one
    // deleted block, and the reset lets the statement be bound for the next unit.
    const auto dropBefore = [&](TStatement &drop, std::int64_t t) {
      TTransaction transaction(*db_);
      for (std::int64_t unit : units) {
        drop.Bind(1, unit).Bind(2, t);
        while (drop.Step())
          deleted += drop.Int(0);
        drop.Reset();
      }
      transaction.Commit();
    };
    dropBefore(dropOld, cutoff);

    // Above the size limit, the oldest samples go, a slice at a time sized by how far over the
    // pages in use are; aggregates, events and parameter snapshots stay.
    const auto used = [&] {
      // Deleted rows leave free pages in the file without shrinking it, so these are subtracted;
      // otherwise the loop would see no progress. With 1000 pages, 200 of them free, and 4096
      // bytes each, 3,276,800 bytes are in use.
      return (db_->QueryInt("PRAGMA page_count").value_or(0) -
              db_->QueryInt("PRAGMA freelist_count").value_or(0)) *
             db_->QueryInt("PRAGMA page_size").value_or(4096);
    };
    // The newest block's start stands for the newest sample: near enough to size a slice.
    TStatement oldest(*db_, "SELECT min(t0), max(t0) FROM samples WHERE unit = ?");
    // The bound keeps one call from running on; what is still over the limit waits for the next
    // retention run.
    for (int round = 0; round < 64; ++round) {
      const std::int64_t inUse = used();
      if (inUse <= static_cast<std::int64_t>(options_.SizeLimitBytes))
        break;
      std::int64_t first = std::numeric_limits<std::int64_t>::max(), last = first;
      bool any = false;
      for (std::int64_t unit : units) {
        oldest.Bind(1, unit);
        // min() over no rows still returns a row, holding NULL, so units without samples are
        // skipped here.
        if (oldest.Step() && !oldest.IsNull(0)) {
          first = any ? std::min(first, oldest.Int(0)) : oldest.Int(0);
          last = any ? std::max(last, oldest.Int(1)) : oldest.Int(1);
          any = true;
        }
        oldest.Reset();
      }
      if (!any)
        break;
      const double over =
          static_cast<double>(inUse - static_cast<std::int64_t>(options_.SizeLimitBytes)) /
          static_cast<double>(inUse);
      // The slice is the share of the time span that matches the excess, plus a tenth: 100 MB in
      // use against a limit of 80 MB is 0.2 over, so a span of 1,000,000 ms gives about 220,000
      // ms. The minimum of 1000 ms puts the cut past the oldest block's start, so each round can
      // remove something.
      const auto slice = std::max<std::int64_t>(
          1000, static_cast<std::int64_t>(static_cast<double>(last - first + 1) * over * 1.1));
      dropBefore(dropStart, first + slice);
    }
  } catch (const ESqliteError &e) {
    // Cuts already committed stay deleted. Recording pauses as after a failed write, and the next
    // successful Flush resumes it.
    Pause(e.Code(), e.what());
    retryAt_ = now + options_.RetryInterval;
  }
  return deleted;
}

} // namespace recording
