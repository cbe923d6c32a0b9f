/*
 * Implements the SQLCipher wrappers. TSqlDatabase owns the connection handle, and TSqlStatement
 * owns a prepared statement and keeps the raw connection pointer for error messages.
 * TSqlTransaction issues BEGIN, COMMIT or ROLLBACK through ExecuteScript. Errors are turned into
 * exceptions in ThrowSqlite, which prefers the connection's detailed message and appends the SQL
 * or path as context. Column reads are guarded by hasRow_, which only Step sets, so reading after
 * the last row throws.
 */
#include "data/SqlDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace vzdia {

namespace {

// Keeps only the primary result code, the low byte. For example, SQLITE_IOERR_READ (266) becomes
// 266 & 0xFF = 10, which is SQLITE_IOERR, so callers compare against primary codes.
[[noreturn]] void ThrowSqlite(sqlite3* db, int rc, const std::string& context) {
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (!context.empty()) message += " (" + context + ")";
  throw EDatabaseError(message, rc & 0xFF);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Example: ab"c becomes "ab""c"; doubling the quote keeps it from ending the identifier early.
std::string QuoteSqlIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// ---- TSqlStatement ----

TSqlStatement::TSqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
  const char* tail = nullptr;
  // Only the first statement in sql is compiled; tail points past it, and anything after it is
  // ignored.
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) ThrowSqlite(db_, rc, std::string(sql));
  // A string holding only whitespace or comments compiles to no statement with SQLITE_OK, which
  // would otherwise leave stmt_ null.
  if (!stmt_) throw EDatabaseError("Empty SQL statement");
}

TSqlStatement::~TSqlStatement() {
  sqlite3_finalize(stmt_);
}

// The moved-from object keeps db_ but holds a null stmt_. sqlite3_finalize on a null statement
// does nothing, so its destructor has no effect.
TSqlStatement::TSqlStatement(TSqlStatement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      hasRow_(std::exchange(other.hasRow_, false)) {}

TSqlStatement& TSqlStatement::operator=(TSqlStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = other.db_;
    stmt_ = std::exchange(other.stmt_, nullptr);
    hasRow_ = std::exchange(other.hasRow_, false);
  }
  return *this;
}

void TSqlStatement::Check(int rc) const {
  if (rc != SQLITE_OK) ThrowSqlite(db_, rc, sqlite3_sql(stmt_));
}

TSqlStatement& TSqlStatement::Bind(int index, int value) {
  Check(sqlite3_bind_int(stmt_, index, value));
  return *this;
}

TSqlStatement& TSqlStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

TSqlStatement& TSqlStatement::Bind(int index, double value) {
  Check(sqlite3_bind_double(stmt_, index, value));
  return *this;
}

TSqlStatement& TSqlStatement::Bind(int index, std::string_view utf8Text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string_view need not outlive the
  // call.
  Check(sqlite3_bind_text64(stmt_, index, utf8Text.data(), utf8Text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8));
  return *this;
}

TSqlStatement& TSqlStatement::Bind(int index, std::span<const std::uint8_t> blob) {
  // A null data pointer would bind NULL; an empty blob stays an empty blob.
  static const std::uint8_t kEmpty = 0;
  const void* data = blob.empty() ? &kEmpty : blob.data();
  Check(sqlite3_bind_blob64(stmt_, index, data, blob.size(), SQLITE_TRANSIENT));
  return *this;
}

TSqlStatement& TSqlStatement::BindNull(int index) {
  Check(sqlite3_bind_null(stmt_, index));
  return *this;
}

int TSqlStatement::ParameterCount() const {
  return sqlite3_bind_parameter_count(stmt_);
}

bool TSqlStatement::Step() {
  int rc = sqlite3_step(stmt_);
  // hasRow_ decides whether column reads are allowed; any result other than a row clears it.
  if (rc == SQLITE_ROW) return hasRow_ = true;
  hasRow_ = false;
  if (rc == SQLITE_DONE) return false;
  // sqlite3_reset returns the specific error of the failed step.
  int detailed = sqlite3_reset(stmt_);
  ThrowSqlite(db_, detailed != SQLITE_OK ? detailed : rc, sqlite3_sql(stmt_));
}

void TSqlStatement::Execute() {
  // Rows, if any, are stepped through and discarded; only an error ends the loop early, by
  // throwing.
  while (Step()) {
  }
}

void TSqlStatement::Reset() {
  hasRow_ = false;
  // An error returned by reset repeats the last step's error, which Step has already thrown, so it
  // is ignored here.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int TSqlStatement::ColumnCount() const {
  return sqlite3_column_count(stmt_);
}

std::string TSqlStatement::ColumnName(int column) const {
  if (column < 0 || column >= ColumnCount()) throw EIndexOutOfBounds("Index out of bounds");
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? name : "";
}

int TSqlStatement::ColumnIndex(std::string_view name) const {
  for (int i = 0; i < ColumnCount(); ++i) {
    if (EqualsNoCase(ColumnName(i), name)) return i;
  }
  throw EDatabaseError("Column not found: " + std::string(name));
}

void TSqlStatement::CheckColumn(int column) const {
  if (!hasRow_) throw EDatabaseError("No current row");
  if (column < 0 || column >= ColumnCount()) throw EIndexOutOfBounds("Index out of bounds");
}

bool TSqlStatement::IsNull(int column) const {
  CheckColumn(column);
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::optional<std::int64_t> TSqlStatement::GetInt(int column) const {
  if (IsNull(column)) return std::nullopt;
  return sqlite3_column_int64(stmt_, column);
}

std::optional<double> TSqlStatement::GetDouble(int column) const {
  if (IsNull(column)) return std::nullopt;
  return sqlite3_column_double(stmt_, column);
}

std::optional<std::string> TSqlStatement::GetText(int column) const {
  if (IsNull(column)) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  // sqlite3_column_text is called before sqlite3_column_bytes so the byte count is that of the
  // UTF-8 text. A null pointer, as for a zero-length value, gives an empty string rather than
  // nullopt.
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::optional<TBlob> TSqlStatement::GetBlob(int column) const {
  if (IsNull(column)) return std::nullopt;
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  // A zero-length blob reads as a null pointer, which becomes an empty TBlob rather than an empty
  // optional.
  return data ? TBlob(data, data + size) : TBlob();
}

// ---- TSqlDatabase ----

TSqlDatabase::TSqlDatabase(const std::string& path, const std::string& key, TOpenMode mode)
    : path_(path) {
  int flags = SQLITE_OPEN_READONLY;
  if (mode == TOpenMode::ReadWrite) flags = SQLITE_OPEN_READWRITE;
  if (mode == TOpenMode::Create) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
    // closed.
    Close();
    throw EDatabaseError(message + ": " + path, rc & 0xFF);
  }
  try {
    if (!key.empty()) {
      rc = sqlite3_key(db_, key.data(), static_cast<int>(key.size()));
      if (rc != SQLITE_OK) ThrowSqlite(db_, rc, path);
    }
    // SQLCipher checks the key lazily; read the schema now so a wrong key fails here.
    Prepare("SELECT count(*) FROM sqlite_master").Execute();
  } catch (const EDatabaseError& e) {
    Close();
    // Rethrows with the path appended and the original code kept, so a wrong key still reports its
    // SQLite code to the caller.
    throw EDatabaseError(e.Message() + ": " + path, e.SqliteCode());
  }
}

TSqlDatabase::~TSqlDatabase() {
  Close();
}

TSqlDatabase::TSqlDatabase(TSqlDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

TSqlDatabase& TSqlDatabase::operator=(TSqlDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

void TSqlDatabase::Close() noexcept {
  // sqlite3_close_v2 delays the real close while prepared statements remain unfinalized, so
  // statements may be destroyed after their database.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

TSqlStatement TSqlDatabase::Prepare(std::string_view sql) {
  if (!db_) throw EDatabaseError("Database is not open");
  return TSqlStatement(db_, sql);
}

void TSqlDatabase::ExecuteScript(const std::string& sql) {
  if (!db_) throw EDatabaseError("Database is not open");
  char* error = nullptr;
  // sqlite3_exec runs the statements in the string in order and stops at the first error;
  // statements before it stay applied.
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw EDatabaseError(message, rc & 0xFF);
  }
}

std::int64_t TSqlDatabase::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(db_);
}

bool TSqlDatabase::TableExists(std::string_view table) {
  // COLLATE NOCASE matches the table name regardless of ASCII case, as SQLite does when it
  // resolves names.
  auto query =
      Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  query.Bind(1, table);
  return query.Step();
}

std::vector<std::pair<std::string, std::string>> TSqlDatabase::TableColumns(
    std::string_view table) {
  auto query = Prepare("PRAGMA table_info(" + QuoteSqlIdentifier(table) + ")");
  std::vector<std::pair<std::string, std::string>> columns;
  while (query.Step()) {
    columns.emplace_back(query.GetText("name").value_or(""), query.GetText("type").value_or(""));
  }
  return columns;
}

// ---- TSqlTransaction ----

TSqlTransaction::TSqlTransaction(TSqlDatabase& db) : db_(db) {
  // A failing BEGIN, for instance inside an open transaction, throws from the constructor, so no
  // destructor runs to issue a rollback for it.
  db_.ExecuteScript("BEGIN");
}

TSqlTransaction::~TSqlTransaction() {
  if (done_) return;
  try {
    db_.ExecuteScript("ROLLBACK");
  } catch (...) {
    // A failed rollback leaves nothing more to undo.
  }
}

void TSqlTransaction::Commit() {
  db_.ExecuteScript("COMMIT");
  // done_ is set only after COMMIT succeeds. A failed commit throws first, and the destructor then
  // tries ROLLBACK.
  done_ = true;
}

std::string SqlCipherVersion() {
  sqlite3* db = nullptr;
  std::string version;
  if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      if (const unsigned char* text = sqlite3_column_text(statement, 0))
        version = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
  }
  // Called even when open failed, because open may still have handed back a handle; closing null
  // does nothing.
  sqlite3_close(db);
  return version;
}

}  // namespace vzdia
