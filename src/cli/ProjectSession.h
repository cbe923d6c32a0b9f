#pragma once

// Shared steps of the commands that do the design work on a project file (new, export-json,
// optimize, show, solutions, choose, zone-table, deflection): the product database, the texts
// of the chosen language, opening and saving the project, choosing an area and a zone, and
// printing text tables.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/DataModDesignData.h"
#include "data/DataModMain.h"
#include "model/DiaProject.h"

namespace CLI {
class App;
}

namespace vzdia::cli {

class TProjectSession {
 public:
  // Adds --program-dir.
  void RegisterProgramDir(CLI::App& subcommand);

  // Connects the product database of the program folder; false after a message on err. The
  // lookups use the inch columns, the model's units, whatever units the command displays.
  bool Connect(std::ostream& err);
  // Opens the project file; false after "FILE: message" on err.
  bool Open(const std::string& path, std::ostream& err);
  // Saves the project; false after "FILE: message" on err.
  bool Save(const std::string& path, std::ostream& err);

  const IDesignData& Data() const { return *data_; }
  // The product data module after Connect (for its drawings); nullptr before.
  TDataModMain* Database() const { return database_.get(); }
  TDiaProject& Project() { return *project_; }
  void SetProject(std::unique_ptr<TDiaProject> project) { project_ = std::move(project); }
  std::string ProgramDir() const;

 private:
  std::string programDir_;
  std::unique_ptr<TDataModMain> database_;
  std::unique_ptr<TDataModDesignData> data_;
  std::unique_ptr<TDiaProject> project_;
};

// "A".."E" or "1".."5" to an area index; -1 after a message on err.
int ParseAreaIndex(const std::string& text, const TDiaProject& project, std::ostream& err);
// 1-based zone number to a zone index; -1 after a message on err.
int ParseZoneIndex(int number, const TArea& area, std::ostream& err);
// The zone of "--area A --zone N"; none after a message on err.
TZone* SelectZone(TDiaProject& project, const std::string& areaText, int zoneNumber,
                  std::ostream& err);
// Adds the required --area and --zone options.
void AddZoneOptions(CLI::App& subcommand, std::string& area, int& zone);
// The letter of an area index: A, B, ...
std::string AreaLetter(int index);

// Text table with columns as wide as their widest cell (UTF-8 characters counted), two blanks
// between columns; the first row is a header underlined with dashes.
void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);

}  // namespace vzdia::cli
