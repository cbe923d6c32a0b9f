/*
 * Implements the resave subcommand. execute picks a catalog, opens the input project with it and
 * saves the project to the output path, returning the first status that is not kExitOk. The
 * catalog is a stub when --stub-catalog is given; otherwise it comes from the opener chosen at
 * construction.
 */
#include "cli/ResaveCommand.h"

#include <CLI/CLI.hpp>

#include "cli/ProjectSession.h"
#include "data/DataModMain.h"
#include "data/SysConfig.h"
#include "model/StubCatalog.h"

namespace vzdia::cli {

namespace {

// The default opener connects to the product database of programDir; any failure to connect
// propagates to execute, which catches it.
std::unique_ptr<IProductCatalog> OpenProductDatabase(const std::filesystem::path& programDir) {
  auto database = std::make_unique<TDataModMain>();
  database->Connect(programDir);
  return database;
}

}  // namespace

TResaveCommand::TResaveCommand(CatalogOpener openCatalog)
    : TCommand("resave", "Open a project file and save it again"),
      openCatalog_(openCatalog ? std::move(openCatalog) : OpenProductDatabase) {}

void TResaveCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("in", inputPath_, "Project file to open")->required();
  subcommand.add_option("out", outputPath_, "Project file to write")->required();
  subcommand.add_flag("--stub-catalog", stubCatalog_,
                      "Resolve every catalog ID to a record of that ID with all other fields "
                      "zero instead of looking it up in the product database");
  subcommand.add_option("--program-dir", programDir_,
                        "Program folder with db/Data.db (default: the folder of vzdia)");
}

int TResaveCommand::execute(std::istream&, std::ostream&, std::ostream& err) {
  std::unique_ptr<IProductCatalog> catalog;
  if (stubCatalog_) {
    catalog = std::make_unique<TStubProductCatalog>();
  } else {
    try {
      // An empty --program-dir means the program's own folder, from AppDir.
      catalog = openCatalog_(programDir_.empty() ? AppDir() : programDir_);
    } catch (const std::exception& error) {
      err << "resave: the catalog IDs of " << inputPath_
          << " cannot be resolved without the product database (" << error.what()
          << "); use --stub-catalog to keep the IDs as they are\n";
      return kExitFailure;
    }
  }

  std::unique_ptr<TDiaProject> project;
  // A failing open returns its status as it is; the project is used only after kExitOk.
  if (const int status = OpenProjectFile(inputPath_, *catalog, project, err); status != kExitOk) {
    return status;
  }
  return SaveProjectFile(*project, outputPath_, err);
}

}  // namespace vzdia::cli
