// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A thin RAII layer over libsqlite3: a connection, a prepared statement, and an error that
// keeps SQLite's code so the recording can tell a full disk from a damaged file.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace recording {

class ESqliteError : public std::runtime_error {
public:
  ESqliteError(int code, const std::string &message);
  int Code() const { return code_; } // the extended result code
  int PrimaryCode() const { return code_ & 0xFF; }

private:
  int code_;
};

class TStatement;

class TDatabase {
public:
  enum class TMode { dmReadWriteCreate, dmReadOnly };
  // Opens `path` (creating it in dmReadWriteCreate). Raises ESqliteError.
  TDatabase(const std::string &path, TMode mode);
  ~TDatabase();
  TDatabase(const TDatabase &) = delete;
  TDatabase &operator=(const TDatabase &) = delete;

  // Runs one or more statements without results. Raises ESqliteError.
  void Execute(std::string_view sql);
  // Returns the first column of the first row as an integer (none when there is no row).
  std::optional<std::int64_t> QueryInt(std::string_view sql);
  // Returns the first column of the first row as text (none when there is no row).
  std::optional<std::string> QueryText(std::string_view sql);
  // Raises ESqliteError with the connection's current message for `code`.
  [[noreturn]] void Fail(int code) const;
  // Waits up to `ms` for another connection's lock before SQLITE_BUSY.
  void SetBusyTimeout(int ms);
  std::int64_t Changes() const;
  std::int64_t LastInsertRowId() const;
  sqlite3 *Handle() const { return db_; }

private:
  sqlite3 *db_ = nullptr;
};

class TStatement {
public:
  // Prepares `sql` on `db`. Raises ESqliteError.
  TStatement(TDatabase &db, std::string_view sql);
  ~TStatement();
  TStatement(const TStatement &) = delete;
  TStatement &operator=(const TStatement &) = delete;

  // Parameters count from 1, as in SQLite.
  TStatement &Bind(int index, std::int64_t value);
  TStatement &Bind(int index, double value);
  TStatement &Bind(int index, std::string_view text);
  TStatement &BindBlob(int index, const void *data, std::size_t size);
  TStatement &BindNull(int index);
  // Returns true while a row is there; raises ESqliteError.
  bool Step();
  // Runs a statement that returns no rows, then resets it for the next use.
  void Run();
  void Reset();

  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;
  // The blob's bytes in place; valid until the next Step or Reset.
  std::span<const std::uint8_t> BlobView(int column) const;
  bool IsNull(int column) const;

private:
  TDatabase &db_;
  sqlite3_stmt *stmt_ = nullptr;
};

// Begins a transaction; rolls it back unless Commit was called.
class TTransaction {
public:
  explicit TTransaction(TDatabase &db);
  ~TTransaction();
  TTransaction(const TTransaction &) = delete;
  TTransaction &operator=(const TTransaction &) = delete;
  void Commit();

private:
  TDatabase &db_;
  bool done_ = false;
};

} // namespace recording
