#pragma once

// Builds an encrypted database from a schema script and one CSV file per table
// (<Table>.csv, see CsvReader.h). Used by the vzdia-db build tool.
//
// Field values: an empty unquoted field is NULL; a quoted field is text; an unquoted field
// is an integer or a real number when it reads as one completely, else text. A blob is
// written as "@file:relative/path" (the file's bytes) or "0x" followed by hex digits; both
// forms are recognised unquoted in any column and also quoted in a column declared BLOB.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/CsvReader.h"
#include "data/SqlDatabase.h"

namespace vzdia {

struct TDatabaseBuildOptions {
  std::filesystem::path SchemaFile;
  std::filesystem::path CsvDir;
  // Further folders searched for "@file:" references after CsvDir (generated files).
  std::vector<std::filesystem::path> BlobDirs;
  // Optional script run after the import, in the same transaction (to derive tables from
  // staging tables and drop them).
  std::filesystem::path PostSqlFile;
  std::string Key;
  std::filesystem::path OutFile;
};

// Reads a "@file:" reference or decodes "0x" hex; throws ECsvError when neither applies
// or the file is missing.
TBlob ReadBlobReference(std::string_view value, const std::vector<std::filesystem::path>& dirs);
bool IsBlobReference(std::string_view value);

// Imports the rows of one CSV text into an existing table; returns the number of rows.
// Throws ECsvError naming the table and line for a bad row.
int ImportCsvTable(TSqlDatabase& db, const std::string& table, std::string_view csvText,
                   const std::vector<std::filesystem::path>& blobDirs);

// Creates OutFile afresh (written under a temporary name and renamed only when complete,
// so a failed build leaves no partial database). Returns the number of rows imported.
int BuildDatabase(const TDatabaseBuildOptions& options);

}  // namespace vzdia
