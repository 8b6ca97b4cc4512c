// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/sqlite_db.h"

#include <sqlite3.h>

namespace recording {

ESqliteError::ESqliteError(int code, const std::string &message)
    : std::runtime_error(message), code_(code) {}

// Either leaves an open connection or raises ESqliteError with the path in its message. Read-only
// mode does not create the file, so a missing one is an error there.
TDatabase::TDatabase(const std::string &path, TMode mode) {
  const int flags =
      mode == TMode::dmReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // NOMUTEX leaves out SQLite's own locking of the connection: it and its statements must not be
  // used by two threads at once.
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when the open fails, and the details are read from
    // it. Both must be copied before the close.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    // The destructor does not run when a constructor raises, so the handle is released here.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw ESqliteError(code, path + ": " + message);
  }
  // From here on the calls return extended codes, which tell apart causes that share one basic
  // code.
  sqlite3_extended_result_codes(db_, 1);
}

TDatabase::~TDatabase() {
  // close_v2 puts off the real close until the last statement is finalized.
  sqlite3_close_v2(db_);
}

// Reads the code and message from the connection, which keeps only the latest failure, so call it
// before anything else uses the connection.
void TDatabase::Fail(int code) const {
  (void)code;
  throw ESqliteError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
}

// Runs several statements separated by semicolons, stopping at the first that fails; those before
// it stay in effect unless a transaction undoes them.
void TDatabase::Execute(std::string_view sql) {
  // A string_view need not end in a zero byte, which sqlite3_exec requires.
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Fail(rc);
}

// No row gives nullopt, but a row holding NULL gives 0.
std::optional<std::int64_t> TDatabase::QueryInt(std::string_view sql) {
  TStatement s(*this, sql);
  if (!s.Step())
    return std::nullopt;
  return s.Int(0);
}

std::optional<std::string> TDatabase::QueryText(std::string_view sql) {
  TStatement s(*this, sql);
  if (!s.Step())
    return std::nullopt;
  return s.Text(0);
}

void TDatabase::SetBusyTimeout(int ms) {
  sqlite3_busy_timeout(db_, ms);
}

// Counts the rows of the latest INSERT, UPDATE or DELETE. An UPDATE that matches nothing gives 0,
// which is how WriteSampleBlock learns that its row is gone.
std::int64_t TDatabase::Changes() const {
  return sqlite3_changes64(db_);
}

std::int64_t TDatabase::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

// Compiles only the first statement in `sql`; text with several belongs in Execute. The statement
// keeps a reference to `db`, which must outlive it.
TStatement::TStatement(TDatabase &db, std::string_view sql) : db_(db) {
  const int rc =
      sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK)
    db_.Fail(rc);
}

TStatement::~TStatement() {
  sqlite3_finalize(stmt_);
}

// Parameters count from 1. Returning the statement lets the binds be chained up to Run.
TStatement &TStatement::Bind(int index, std::int64_t value) {
  if (const int rc = sqlite3_bind_int64(stmt_, index, value); rc != SQLITE_OK)
    db_.Fail(rc);
  return *this;
}

TStatement &TStatement::Bind(int index, double value) {
  if (const int rc = sqlite3_bind_double(stmt_, index, value); rc != SQLITE_OK)
    db_.Fail(rc);
  return *this;
}

TStatement &TStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before Step.
  if (const int rc = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
      rc != SQLITE_OK)
    db_.Fail(rc);
  return *this;
}

// A null `data` binds NULL, while an empty std::string, whose pointer is not null, binds a blob of
// length zero.
TStatement &TStatement::BindBlob(int index, const void *data, std::size_t size) {
  if (const int rc =
          sqlite3_bind_blob(stmt_, index, data, static_cast<int>(size), SQLITE_TRANSIENT);
      rc != SQLITE_OK)
    db_.Fail(rc);
  return *this;
}

TStatement &TStatement::BindNull(int index) {
  if (const int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK)
    db_.Fail(rc);
  return *this;
}

// True means a row is ready to read, false that the statement has finished; anything else raises.
bool TStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW)
    return true;
  if (rc == SQLITE_DONE)
    return false;
  // Ends the failed run so the statement can be bound again. The reset reports the same error, so
  // Fail still finds it.
  sqlite3_reset(stmt_);
  db_.Fail(rc);
}

// For statements whose rows don't matter: a row, if there is one, is discarded.
void TStatement::Run() {
  Step();
  Reset();
}

// Clears the bindings as well, so a parameter not bound again is NULL and not the previous row's
// value.
void TStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

// Columns count from 0, unlike the parameters of Bind.
std::int64_t TStatement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}
double TStatement::Real(int column) const {
  return sqlite3_column_double(stmt_, column);
}
std::string TStatement::Text(int column) const {
  // The text is fetched before its length, as fetching may convert the value and change the byte
  // count.
  const auto *text = sqlite3_column_text(stmt_, column);
  return text ? std::string(reinterpret_cast<const char *>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}
std::string TStatement::Blob(int column) const {
  const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
  return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}
// Points into SQLite's memory without copying: valid only until the next Step or Reset, or the
// statement's end. ReadSample decodes it at once.
std::span<const std::uint8_t> TStatement::BlobView(int column) const {
  const auto *data = static_cast<const std::uint8_t *>(sqlite3_column_blob(stmt_, column));
  return data ? std::span<const std::uint8_t>(
                    data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::span<const std::uint8_t>();
}

// Tells NULL from 0 or empty text, which the other readers return alike. Ask before reading the
// value, since a conversion leaves the type undefined.
bool TStatement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

TTransaction::TTransaction(TDatabase &db) : db_(db) {
  // IMMEDIATE takes the write lock now, so a database locked by another writer fails here and not
  // halfway through the work.
  db_.Execute("BEGIN IMMEDIATE");
}

// Without a successful Commit, leaving the scope undoes the work. The raw call is used because
// Execute could raise from a destructor; SQLite may also have rolled back already, so the result
// is ignored.
TTransaction::~TTransaction() {
  if (!done_)
    sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TTransaction::Commit() {
  db_.Execute("COMMIT");
  // Reached only when COMMIT succeeded; if it raises, the destructor still rolls back.
  done_ = true;
}

} // namespace recording
