#pragma once

// The product database and the open project of a command that works on a project file, with
// the exit status of each step (Command.h): a database or file that cannot be opened, read or
// written is 1, a damaged file or a file that is no project is 2. Every failing step writes
// one line on err that names the file.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/DataModDesignData.h"
#include "data/DataModMain.h"
#include "model/DiaProject.h"
#include "model/ProductCatalog.h"

namespace CLI {
class App;
}

namespace vzdia {
class TBxSDFDocument;
class ICadReader;
class TCadReader;
}  // namespace vzdia

namespace vzdia::cli {

class TProjectSession {
 public:
  TProjectSession();
  ~TProjectSession();
  TProjectSession(const TProjectSession&) = delete;
  TProjectSession& operator=(const TProjectSession&) = delete;

 public:
  // Adds --program-dir.
  void RegisterProgramDir(CLI::App& subcommand);
  std::string ProgramDir() const;

  // Connects the product database of the program folder ("Product Database Connection
  // Error: ..."). The lookups use the inch columns, the model's units, whatever units the
  // command displays.
  int Connect(std::ostream& err);
  // Resolves catalog IDs to records of that ID with all other fields zero, without a database
  // (Data() is not available then).
  void UseStubCatalog();
  // Reads the project file's document: unreadable 1; damaged or of another document type 2.
  // Needs no database, so a damaged file is reported before the database is connected.
  int Read(const std::string& path, std::ostream& err);
  // Makes the project of the document read, against the connected database or the stub
  // catalog; a document the model cannot take is 2.
  int Open(std::ostream& err);
  // Read, then Open.
  int Open(const std::string& path, std::ostream& err);
  // Saves the project (temporary file, then rename).
  int Save(const std::string& path, std::ostream& err);

  bool Connected() const { return data_ != nullptr; }
  const IDesignData& Data() const { return *data_; }
  // The product data module after Connect (for its drawings); nullptr before.
  TDataModMain* Database() const { return database_.get(); }
  TDiaProject& Project() { return *project_; }
  // The CAD kit's reader of the program folder, keeping a drawing it cannot show (the bytes
  // stay); ReadDrawing raises the kit's error. Defined apart (ProjectSessionCad.cpp, in the
  // library of the commands that paint): only those commands use it, and with it the painting
  // library. The session holds it as an ICadReader, so that nothing else here needs the type.
  const TCadReader& CadReader();
  // The reader with which Open makes the deck's drawing (none by default: the deck keeps the
  // drawing's bytes and kind, which is all a command that does not paint needs).
  void SetDrawingReader(const ICadReader* reader) { drawingReader_ = reader; }
  void SetProject(std::unique_ptr<TDiaProject> project) { project_ = std::move(project); }

 private:
  friend int OpenProjectFile(const std::string& path, const IProductCatalog& catalog,
                             std::unique_ptr<TDiaProject>& project, std::ostream& err);

  std::string programDir_;
  std::string path_;
  std::unique_ptr<TBxSDFDocument> document_;
  std::unique_ptr<IProductCatalog> stubCatalog_;
  const IProductCatalog* catalog_ = nullptr;  // another catalog, not owned
  std::unique_ptr<TDataModMain> database_;
  std::unique_ptr<TDataModDesignData> data_;
  std::unique_ptr<TDiaProject> project_;
  std::unique_ptr<ICadReader> cadReader_;  // a TCadReader, made by CadReader()
  const ICadReader* drawingReader_ = nullptr;
};

// Opens a project file (TProjectSession::Read and Open in one): 0, or 1 (unreadable) or 2
// (damaged, or an SDF file of another document type) after "FILE: message" on err.
int OpenProjectFile(const std::string& path, const IProductCatalog& catalog,
                    std::unique_ptr<TDiaProject>& project, std::ostream& err);
// Saves a project file: 0, or 1 after "FILE: message" on err.
int SaveProjectFile(const TDiaProject& project, const std::string& path, std::ostream& err);

// "A".."E" or "1".."5" to an area index; -1 after a message on err.
int ParseAreaIndex(const std::string& text, const TDiaProject& project, std::ostream& err);
// 1-based zone number to a zone index; -1 after a message on err.
int ParseZoneIndex(int number, const TArea& area, std::ostream& err);
// The zone of "--area A --zone N"; none after a message on err.
TZone* SelectZone(TDiaProject& project, const std::string& areaText, int zoneNumber,
                  std::ostream& err);
// Adds the required --area and --zone options.
void AddZoneOptions(CLI::App& subcommand, std::string& area, int& zone);

// Text table with columns as wide as their widest cell (UTF-8 characters counted), two blanks
// between columns; the first row is a header underlined with dashes.
void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows);
// The width of a UTF-8 text in characters.
std::size_t DisplayWidth(const std::string& text);

}  // namespace vzdia::cli
