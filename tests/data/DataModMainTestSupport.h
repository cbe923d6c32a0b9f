#pragma once

// Helpers for the product database tests: a fixture database built from the real schema and
// CSV text in the catalog's form, and the program folder of the build with the shipped
// catalog.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/DatabaseBuilder.h"
#include "data/SqlDatabase.h"

namespace vzdia::test {

inline const std::string kFixtureKey = "fixture-key";

inline std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(VZDIA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the database file with the catalog schema and the given tables (name -> CSV).
inline void BuildFixtureDatabase(const std::filesystem::path& file,
                                 const std::map<std::string, std::string>& tables) {
  TSqlDatabase db(file.string(), kFixtureKey, TSqlDatabase::TOpenMode::Create);
  db.ExecuteScript(ReadSourceFile("db/catalog/schema.sql"));
  for (const auto& [table, csv] : tables) ImportCsvTable(db, table, csv, {});
}

// The program folder of this build (<build>/bin, next to the tests' <build>/tests).
inline std::filesystem::path ProgramDir() {
#ifdef VZDIA_PROGRAM_DIR
  return VZDIA_PROGRAM_DIR;
#else
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
#endif
}

}  // namespace vzdia::test
