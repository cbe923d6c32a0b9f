/*
 * Builds a database file from a schema script and a folder of CSV files, one file per table named
 * by its stem. BuildDatabase creates the file under a temporary name, runs the schema, and then
 * hands each CSV text to ImportCsvTable inside one transaction. It renames the file into place
 * only when everything has succeeded. ImportCsvTable checks the header against the table's
 * declared columns, prepares one parameterised INSERT, and binds each field through BindField,
 * which chooses NULL, blob, text, integer or real from the quoting and content. ReadBlobReference
 * resolves blob references against an ordered list of folders.
 */
#include "data/DatabaseBuilder.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace vzdia {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFilePrefix = "@file:";

// Opened in binary mode so blob files and CSV texts keep their exact bytes, carriage returns
// included.
std::string ReadTextFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ECsvError("Cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only a first-character filter; the view must be non-empty because front() is read
// unconditionally, and a leading '.' lets forms such as ".5" through.
bool StartsWithNumberChar(std::string_view s) {
  char c = s.front();
  return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// Succeeds only when the whole text is consumed: "42" gives 42, while "1.5" or "1e3" stop early
// and yield nullopt, leaving them to ParseReal. The '+' is dropped because from_chars rejects it,
// and values outside the int64 range fail.
std::optional<std::int64_t> ParseInteger(std::string_view s) {
  if (s.front() == '+') s.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Same whole-text rule for doubles: "1e3" gives 1000.0 and "-.5" gives -0.5, while "1.5x" yields
// nullopt.
std::optional<double> ParseReal(std::string_view s) {
  if (s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Two digits make one byte, high nibble first: "4a" becomes 74 (4*16+10). An empty string gives an
// empty blob.
TBlob DecodeHex(std::string_view hex) {
  if (hex.size() % 2 != 0) throw ECsvError("Odd number of hex digits in a blob");
  TBlob bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw ECsvError("Bad hex digit in a blob");
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Takes a copy so it can uppercase in place; any declared type containing BLOB in any case counts,
// such as "blob" or "LONGBLOB".
bool IsBlobType(std::string declaredType) {
  std::transform(declaredType.begin(), declaredType.end(), declaredType.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return declaredType.find("BLOB") != std::string::npos;
}

// The order of tests decides the type. NULL comes first, then blob references: an unquoted 0x10 is
// a blob, not a number, and a quoted one becomes a blob only in a BLOB column. Quoted fields and
// fields not starting like a number stay text. The rest try integer, then real: "7" binds 7, "7.0"
// binds 7.0, and "7-8" falls through to text.
void BindField(TSqlStatement& insert, int index, const TCsvField& field, bool blobColumn,
               const std::vector<fs::path>& blobDirs) {
  if (field.IsNull()) {
    insert.BindNull(index);
  } else if ((!field.Quoted || blobColumn) && IsBlobReference(field.Text)) {
    insert.Bind(index, ReadBlobReference(field.Text, blobDirs));
  } else if (field.Quoted || !StartsWithNumberChar(field.Text)) {
    insert.Bind(index, std::string_view(field.Text));
  } else if (auto integer = ParseInteger(field.Text)) {
    insert.Bind(index, *integer);
  } else if (auto real = ParseReal(field.Text)) {
    insert.Bind(index, *real);
  } else {
    insert.Bind(index, std::string_view(field.Text));
  }
}

// For header ID, Name this yields two quoted column names and VALUES (?, ?): one placeholder per
// column in header order, matching BindField's 1-based indices.
std::string InsertStatement(const std::string& table, const std::vector<TCsvField>& header) {
  std::string columns, params;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i > 0) {
      columns += ", ";
      params += ", ";
    }
    columns += QuoteSqlIdentifier(header[i].Text);
    params += "?";
  }
  return "INSERT INTO " + QuoteSqlIdentifier(table) + " (" + columns + ") VALUES (" + params + ")";
}

// One flag per header column, in header order, so it can be indexed like the row fields; a header
// name the table lacks stops the import before any row is inserted.
std::vector<bool> BlobColumns(TSqlDatabase& db, const std::string& table,
                              const std::vector<TCsvField>& header) {
  auto declared = db.TableColumns(table);
  std::vector<bool> blob;
  for (const auto& column : header) {
    auto it = std::find_if(declared.begin(), declared.end(),
                           [&](const auto& d) { return EqualsNoCase(d.first, column.Text); });
    if (it == declared.end())
      throw ECsvError("Table " + table + " has no column \"" + column.Text + "\"");
    blob.push_back(IsBlobType(it->second));
  }
  return blob;
}

}  // namespace

bool IsBlobReference(std::string_view value) {
  return value.starts_with(kFilePrefix) || value.starts_with("0x") || value.starts_with("0X");
}

// Each folder is tried in the given order and the first regular file wins, so earlier folders
// shadow later ones holding the same relative path.
TBlob ReadBlobReference(std::string_view value, const std::vector<fs::path>& dirs) {
  if (value.starts_with("0x") || value.starts_with("0X")) return DecodeHex(value.substr(2));
  if (!value.starts_with(kFilePrefix))
    throw ECsvError("Not a blob reference: " + std::string(value));
  fs::path relative(std::string(value.substr(kFilePrefix.size())));
  for (const auto& dir : dirs) {
    fs::path candidate = dir / relative;
    if (fs::is_regular_file(candidate)) {
      std::string bytes = ReadTextFile(candidate);
      return TBlob(bytes.begin(), bytes.end());
    }
  }
  throw ECsvError("Blob file not found: " + relative.string());
}

int ImportCsvTable(TSqlDatabase& db, const std::string& table, std::string_view csvText,
                   const std::vector<fs::path>& blobDirs) {
  if (!db.TableExists(table)) throw ECsvError("No table " + table + " in the schema");
  auto rows = ParseCsv(csvText);
  // Empty text has no header row, so nothing is inserted and 0 is returned.
  if (rows.empty()) return 0;
  const auto& header = rows.front().Fields;
  auto blobColumns = BlobColumns(db, table, header);
  auto insert = db.Prepare(InsertStatement(table, header));
  // Row 0 is the header. The statement is prepared once and rebound for each row, which is why
  // Reset follows every Execute.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    std::string where = table + ".csv line " + std::to_string(row.Line);
    if (row.Fields.size() != header.size())
      throw ECsvError(where + ": " + std::to_string(row.Fields.size()) + " fields, expected " +
                      std::to_string(header.size()));
    // Binding and execution errors are rewrapped with the table and line; the field-count check
    // above throws outside this block, so it is not wrapped twice.
    try {
      for (std::size_t c = 0; c < header.size(); ++c)
        BindField(insert, static_cast<int>(c + 1), row.Fields[c], blobColumns[c], blobDirs);
      insert.Execute();
    } catch (const Exception& e) {
      throw ECsvError(where + ": " + e.Message());
    }
    insert.Reset();
  }
  // Counts data rows only: a header plus three rows returns 3.
  return static_cast<int>(rows.size() - 1);
}

int BuildDatabase(const TDatabaseBuildOptions& options) {
  if (options.Key.empty()) throw ECsvError("No database key given");
  fs::path temp = options.OutFile;
  temp += ".tmp";
  // A temporary file left by an earlier failed run is deleted so Create starts from nothing.
  fs::remove(temp);
  std::vector<fs::path> blobDirs{options.CsvDir};
  blobDirs.insert(blobDirs.end(), options.BlobDirs.begin(), options.BlobDirs.end());

  std::vector<fs::path> csvFiles;
  for (const auto& entry : fs::directory_iterator(options.CsvDir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".csv")
      csvFiles.push_back(entry.path());
  }
  // directory_iterator gives no order; sorting makes the import order repeatable.
  std::sort(csvFiles.begin(), csvFiles.end());

  int rowCount = 0;
  try {
    // The database and transaction live inside the try block, so they are destroyed before the
    // handler removes the temporary file and before the rename below.
    TSqlDatabase db(temp.string(), options.Key, TSqlDatabase::TOpenMode::Create);
    db.ExecuteScript(ReadTextFile(options.SchemaFile));
    TSqlTransaction transaction(db);
    for (const auto& csv : csvFiles)
      rowCount += ImportCsvTable(db, csv.stem().string(), ReadTextFile(csv), blobDirs);
    // Runs after all imports and before Commit, inside the same transaction.
    if (!options.PostSqlFile.empty()) db.ExecuteScript(ReadTextFile(options.PostSqlFile));
    transaction.Commit();
  } catch (...) {
    fs::remove(temp);
    throw;
  }
  fs::rename(temp, options.OutFile);
  return rowCount;
}

}  // namespace vzdia
