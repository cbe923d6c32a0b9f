#pragma once

// Where the benchmarks find the program folder (db/Data.db) and the warehouse example, from the
// build tree's bench/ folder or from the source folder.

#include <filesystem>

#include "data/SysConfig.h"

namespace vzdia::bench {

inline std::filesystem::path ProgramDir() {
#ifdef VZDIA_PROGRAM_DIR
  return VZDIA_PROGRAM_DIR;
#else
  return std::filesystem::path(AppDir()).parent_path().parent_path() / "bin";
#endif
}

inline std::filesystem::path WarehouseFile() {
#ifdef VZDIA_SOURCE_DIR
  return std::filesystem::path(VZDIA_SOURCE_DIR) / "examples" / "warehouse.json";
#else
  const std::filesystem::path here =
      std::filesystem::current_path() / "examples" / "warehouse.json";
  if (std::filesystem::exists(here)) return here;
  return std::filesystem::path(AppDir()).parent_path().parent_path().parent_path() / "examples" /
         "warehouse.json";
#endif
}

}  // namespace vzdia::bench
