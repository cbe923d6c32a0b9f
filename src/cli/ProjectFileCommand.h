#pragma once

// The base of the commands that open a project file (`vzdia COMMAND FILE ...`). It registers
// FILE and --program-dir, reads the file (a damaged file is reported before any database is
// opened), connects the product database (or uses the stub catalog), opens the texts and
// units of the output, makes the project and then calls ExecuteWithProject. Every
// command so fails the same way, with the exit statuses of Command.h:
//   1  usage, a database or a file that cannot be opened, read or written
//   2  a damaged file or a file that is no project
//   3  an engine error escaping ExecuteWithProject ("FILE: NAME failed (EClass: message)")
//
// A command derives from it, adds its own options in RegisterProjectOptions and does its
// work in ExecuteWithProject; -o/--output, when the command has it, comes from
// AddOutputOption and is written with SaveProject or WriteText.

#include <iosfwd>
#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

class TProjectFileCommand : public TCommand {
 public:
  enum TCatalogUse {
    UseProductDatabase,     // catalog IDs resolved against db/Data.db; Data() available
    UseStubCatalog,         // catalog IDs kept as they are, no database needed
    PreferProductDatabase,  // the product database when it opens, else the stub catalog
  };

  TProjectFileCommand(std::string name, std::string description, TOutputContext& output,
                      TCatalogUse catalog = UseProductDatabase);

  void RegisterOptions(CLI::App& subcommand) final;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) final;

 protected:
  // The command's options besides FILE and --program-dir.
  virtual void RegisterProjectOptions(CLI::App& subcommand) { (void)subcommand; }
  // Checks of the arguments before anything is opened; kExitOk to go on.
  virtual int CheckArguments(std::ostream& err) {
    (void)err;
    return kExitOk;
  }
  // Whether FILE may be left out; ExecuteWithProject then runs with the product database
  // connected and an empty new project.
  virtual bool ProjectOptional() const { return false; }
  // How catalog IDs are resolved; the stub catalog needs no database.
  virtual TCatalogUse CatalogUse() const { return catalog_; }
  // The reader that makes the deck's drawing when the project is opened; none for commands
  // that do not paint (the drawing's bytes are kept all the same).
  virtual const ICadReader* DrawingReader(TProjectSession& session) {
    (void)session;
    return nullptr;
  }
  // Does the command's work on the opened project (session.Project()); returns the exit
  // status. A message on err for every status but kExitOk.
  virtual int ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                 std::ostream& err) = 0;

  // Adds -o/--output; required when the command cannot do without it.
  void AddOutputOption(CLI::App& subcommand, const std::string& description, bool required = false);
  const std::string& InputPath() const { return inputPath_; }
  const std::string& OutputPath() const { return outputPath_; }
  bool HasOutputPath() const { return !outputPath_.empty(); }
  TOutputContext& Output() const { return output_; }
  // Saves the session's project to -o; kExitOk or kExitFailure.
  int SaveProject(TProjectSession& session, std::ostream& err) const;
  // Writes the text to -o, or to out without -o or with "-"; kExitOk or kExitFailure.
  int WriteText(const std::string& text, std::ostream& out, std::ostream& err) const;

 private:
  TOutputContext& output_;
  TCatalogUse catalog_;
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
};

}  // namespace vzdia::cli
