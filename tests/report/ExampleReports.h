/*
 * All calls to OptimizedExample share one database connection, which ProgramData opens on first
 * use. Each call still reads a fresh project from examples/<name>.json and optimizes it. Texts
 * builds a separate localization on every call.
 */
#pragma once

// The example projects optimized with the program's databases, and the program's texts in a
// language, for the tests that read whole reports.

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/LocaleStartup.h"
#include "data/Localization.h"
#include "model/DiaProject.h"

namespace vzdia::examples {

namespace fs = std::filesystem;

inline const fs::path kProgramDir = VZDIA_PROGRAM_DIR;
inline const fs::path kExamples = fs::path(VZDIA_SOURCE_DIR) / "examples";

// The program's databases, opened once.
struct TProgramData {
  TDataModMain database;
  std::unique_ptr<TDataModDesignData> data;
  // The connection is made before TDataModDesignData is built on top of the database.
  TProgramData() {
    database.Connect(kProgramDir);
    data = std::make_unique<TDataModDesignData>(database);
  }
};

inline TProgramData& ProgramData() {
  // This function-local static is connected on first use and kept for the rest of the test run.
  static TProgramData data;
  return data;
}

inline std::unique_ptr<TDiaProject> OptimizedExample(const std::string& name) {
  std::ifstream file(kExamples / (name + ".json"));
  // A missing example file throws here instead of handing an empty stream to the JSON parser.
  if (!file) throw std::runtime_error("cannot open example " + name);
  auto project = ProjectFromDescription(nlohmann::json::parse(file), *ProgramData().data);
  OptimizeProject(*project, *ProgramData().data);
  return project;
}

inline std::shared_ptr<TLocalization> Texts(const char* language) {
  auto localization = std::make_shared<TLocalization>();
  TAppOptions options;
  options.SetLanguage(QString::fromLatin1(language));
  const fs::path db = kProgramDir / "db";
  // The key for Locale.db is read from the Locale section, key entry, of database.conf in the same
  // db directory.
  StartLocalization(*localization, options, (db / "Locale.db").string(),
                    ReadIniValue(db / "database.conf", "Locale", "key"), "en", "US");
  return localization;
}

}  // namespace vzdia::examples
