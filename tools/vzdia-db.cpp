// vzdia-db: builds an encrypted database from a schema script and a folder of CSV tables.
//
//   vzdia-db --schema schema.sql --csv-dir DIR --key-file database.conf --section Data
//            --out Data.db [--blob-dir DIR]... [--post-sql FILE]

#include <iostream>
#include <string>
#include <string_view>

#include "data/DatabaseBuilder.h"
#include "data/IniFile.h"

namespace {

// Printed to standard error whenever ParseArguments rejects the command line.
constexpr std::string_view kUsage =
    "usage: vzdia-db --schema FILE --csv-dir DIR --key-file FILE --section NAME --out FILE "
    "[--blob-dir DIR]... [--post-sql FILE]\n";

// Build is handed to BuildDatabase; KeyFile and Section only locate the key that main stores in
// Build.Key first.
struct TArguments {
  vzdia::TDatabaseBuildOptions Build;
  std::string KeyFile, Section;
};

bool ParseArguments(int argc, char** argv, TArguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Every option takes exactly one value, so the arguments are read in pairs; a last option with
    // no value rejects the whole line.
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    // A repeated option overwrites its earlier value, except --blob-dir, which appends so several
    // folders can be given.
    if (name == "--schema")
      args.Build.SchemaFile = value;
    else if (name == "--csv-dir")
      args.Build.CsvDir = value;
    else if (name == "--blob-dir")
      args.Build.BlobDirs.emplace_back(value);
    else if (name == "--post-sql")
      args.Build.PostSqlFile = value;
    else if (name == "--key-file")
      args.KeyFile = value;
    else if (name == "--section")
      args.Section = value;
    else if (name == "--out")
      args.Build.OutFile = value;
    else
      return false;
  }
  // Only --blob-dir and --post-sql are optional; an empty value for any required option counts as
  // missing.
  return !args.Build.SchemaFile.empty() && !args.Build.CsvDir.empty() && !args.KeyFile.empty() &&
         !args.Section.empty() && !args.Build.OutFile.empty();
}

}  // namespace

int main(int argc, char** argv) {
  TArguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::cerr << kUsage;
    // Exit code 2 marks a usage error, apart from 1 for a failed build.
    return 2;
  }
  try {
    // The key comes from the entry "key" of the named section and must be set before BuildDatabase
    // runs.
    args.Build.Key = vzdia::ReadIniValue(args.KeyFile, args.Section, "key");
    int rows = vzdia::BuildDatabase(args.Build);
    std::cout << args.Build.OutFile.string() << ": " << rows << " rows\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vzdia-db: " << e.what() << "\n";
    return 1;
  }
}
