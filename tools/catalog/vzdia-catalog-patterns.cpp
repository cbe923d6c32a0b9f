// vzdia-catalog-patterns: computes the SDI constants of every fastener pattern of the catalog
// sources from the fastener positions in layouts/PatternLayouts.csv and writes the tables
// FastenerPattern_Steel.csv and FastenerPattern_Composite.csv.
//
//   vzdia-catalog-patterns CATALOG_DIR            rewrite the two tables
//   vzdia-catalog-patterns --check CATALOG_DIR    exit 1 when a table differs from its layouts

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/CatalogPatterns.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns true when the table on disk already has this content.
bool UpdateTable(const std::string& path, const std::string& content, bool checkOnly) {
  if (ReadFile(path) == content) return true;
  if (checkOnly) {
    std::cerr << path << " differs from the pattern layouts; run vzdia-catalog-patterns\n";
    return false;
  }
  std::ofstream(path, std::ios::binary) << content;
  std::cout << "Wrote " << path << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool checkOnly = argc == 3 && std::string_view(argv[1]) == "--check";
  if (argc != 2 && !checkOnly) {
    std::cerr << "usage: vzdia-catalog-patterns [--check] CATALOG_DIR\n";
    return 2;
  }
  const std::string dir = argv[argc - 1];
  if (!std::filesystem::exists(dir + "/layouts/PatternLayouts.csv")) {
    // A converted vendor catalog brings its pattern tables with their constants.
    std::cout << dir << " has no pattern layouts; its pattern tables are kept as they are\n";
    return 0;
  }
  try {
    auto layouts = vzdia::ReadPatternLayouts(
        vzdia::TCatalogCsvTable::FromFile(dir + "/layouts/PatternLayouts.csv"));
    bool same = true;
    for (std::string deck : {"Steel", "Composite"}) {
      auto panels = vzdia::TCatalogCsvTable::FromFile(dir + "/Panels_" + deck + ".csv");
      same &= UpdateTable(dir + "/FastenerPattern_" + deck + ".csv",
                          vzdia::FastenerPatternCsv(deck, layouts, panels), checkOnly);
    }
    return same ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "vzdia-catalog-patterns: " << e.what() << "\n";
    return 1;
  }
}
