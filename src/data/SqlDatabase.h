#pragma once

// A thin RAII layer over SQLCipher: an encrypted database connection, prepared statements
// with bound parameters and typed column reads that tell a null from a value. Every
// failure throws EDatabaseError with SQLite's own message.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Exceptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vzdia {

class EDatabaseError : public Exception {
 public:
  EDatabaseError(const std::string& message, int sqliteCode = 0)
      : Exception(message), code_(sqliteCode) {}
  const char* ClassName() const noexcept override { return "EDatabaseError"; }
  // The primary SQLite result code (SQLITE_NOTADB for a wrong key), 0 when not from SQLite.
  int SqliteCode() const noexcept { return code_; }

 private:
  int code_;
};

using TBlob = std::vector<std::uint8_t>;

class TSqlStatement {
 public:
  TSqlStatement(sqlite3* db, std::string_view sql);
  ~TSqlStatement();
  TSqlStatement(TSqlStatement&& other) noexcept;
  TSqlStatement& operator=(TSqlStatement&& other) noexcept;
  TSqlStatement(const TSqlStatement&) = delete;
  TSqlStatement& operator=(const TSqlStatement&) = delete;

  // Parameters are numbered from 1, as in SQL ("?1", or "?" in order).
  TSqlStatement& Bind(int index, int value);
  TSqlStatement& Bind(int index, std::int64_t value);
  TSqlStatement& Bind(int index, double value);
  TSqlStatement& Bind(int index, std::string_view utf8Text);
  TSqlStatement& Bind(int index, const char* utf8Text) {
    return Bind(index, std::string_view(utf8Text));
  }
  TSqlStatement& Bind(int index, std::span<const std::uint8_t> blob);
  TSqlStatement& Bind(int index, const TBlob& blob) {
    return Bind(index, std::span<const std::uint8_t>(blob));
  }
  TSqlStatement& BindNull(int index);
  int ParameterCount() const;

  // Advances to the next row: true while a row is available, false when done.
  bool Step();
  // Runs a statement that returns no rows.
  void Execute();
  // Rewinds the statement for another run and clears the bound parameters.
  void Reset();

  // Columns are numbered from 0; reads are valid after Step returned true.
  int ColumnCount() const;
  std::string ColumnName(int column) const;
  // Index of the named column (ASCII case-insensitive, as SQL names are); throws when absent.
  int ColumnIndex(std::string_view name) const;
  bool IsNull(int column) const;
  std::optional<std::int64_t> GetInt(int column) const;
  std::optional<double> GetDouble(int column) const;
  std::optional<std::string> GetText(int column) const;
  std::optional<TBlob> GetBlob(int column) const;

  std::optional<std::int64_t> GetInt(std::string_view name) const {
    return GetInt(ColumnIndex(name));
  }
  std::optional<double> GetDouble(std::string_view name) const {
    return GetDouble(ColumnIndex(name));
  }
  std::optional<std::string> GetText(std::string_view name) const {
    return GetText(ColumnIndex(name));
  }
  std::optional<TBlob> GetBlob(std::string_view name) const { return GetBlob(ColumnIndex(name)); }
  bool IsNull(std::string_view name) const { return IsNull(ColumnIndex(name)); }

 private:
  void Check(int rc) const;
  void CheckColumn(int column) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool hasRow_ = false;
};

class TSqlDatabase {
 public:
  enum class TOpenMode { ReadOnly, ReadWrite, Create };

  // Opens the database and applies the key (an empty key opens a plain database). A wrong
  // key, or a file that is no database, throws EDatabaseError here rather than at the
  // first query.
  TSqlDatabase(const std::string& path, const std::string& key, TOpenMode mode);
  ~TSqlDatabase();
  TSqlDatabase(TSqlDatabase&& other) noexcept;
  TSqlDatabase& operator=(TSqlDatabase&& other) noexcept;
  TSqlDatabase(const TSqlDatabase&) = delete;
  TSqlDatabase& operator=(const TSqlDatabase&) = delete;

  TSqlStatement Prepare(std::string_view sql);
  // Runs one or more statements separated by semicolons (a schema script).
  void ExecuteScript(const std::string& sql);
  std::int64_t LastInsertRowId() const;
  bool TableExists(std::string_view table);
  // Declared columns of a table in table order: name and declared type as written.
  std::vector<std::pair<std::string, std::string>> TableColumns(std::string_view table);
  const std::string& Path() const { return path_; }
  sqlite3* Handle() const { return db_; }

 private:
  void Close() noexcept;

  sqlite3* db_ = nullptr;
  std::string path_;
};

// Commits at Commit(); rolls back when destroyed without a commit.
class TSqlTransaction {
 public:
  explicit TSqlTransaction(TSqlDatabase& db);
  ~TSqlTransaction();
  TSqlTransaction(const TSqlTransaction&) = delete;
  TSqlTransaction& operator=(const TSqlTransaction&) = delete;
  void Commit();

 private:
  TSqlDatabase& db_;
  bool done_ = false;
};

// Quotes an identifier for SQL ("name", with embedded quotes doubled).
std::string QuoteSqlIdentifier(std::string_view name);

// The version of the SQLCipher library in use ("4.5.2 community"); empty when unknown.
std::string SqlCipherVersion();

}  // namespace vzdia
