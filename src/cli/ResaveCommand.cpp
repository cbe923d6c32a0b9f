#include "cli/ResaveCommand.h"

#include <CLI/CLI.hpp>

#include "cli/FileCommandSupport.h"
#include "data/DataModMain.h"
#include "data/SysConfig.h"
#include "model/ProjectFile.h"
#include "model/StubCatalog.h"

namespace vzdia::cli {

namespace {

std::unique_ptr<IProductCatalog> OpenProductDatabase(const std::filesystem::path& programDir) {
  auto database = std::make_unique<TDataModMain>();
  database->Connect(programDir);
  return database;
}

}  // namespace

ResaveCommand::ResaveCommand(CatalogOpener openCatalog)
    : Command("resave", "Open a project file and save it again"),
      openCatalog_(openCatalog ? std::move(openCatalog) : OpenProductDatabase) {}

void ResaveCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("in", inputPath_, "Project file to open")->required();
  subcommand.add_option("out", outputPath_, "Project file to write")->required();
  subcommand.add_flag("--stub-catalog", stubCatalog_,
                      "Resolve every catalog ID to a record of that ID with all other fields "
                      "zero instead of looking it up in the product database");
  subcommand.add_option("--program-dir", programDir_,
                        "Program folder with db/Data.db (default: the folder of vzdia)");
}

int ResaveCommand::execute(std::istream&, std::ostream&, std::ostream& err) {
  std::unique_ptr<IProductCatalog> catalog;
  if (stubCatalog_) {
    catalog = std::make_unique<TStubProductCatalog>();
  } else {
    try {
      catalog = openCatalog_(programDir_.empty() ? AppDir() : programDir_);
    } catch (const std::exception& error) {
      err << "resave: the catalog IDs of " << inputPath_
          << " cannot be resolved without the product database (" << error.what()
          << "); use --stub-catalog to keep the IDs as they are\n";
      return kExitFailure;
    }
  }

  const auto bytes = ReadInputFile(inputPath_, err);
  if (!bytes) return kExitFailure;
  TOpenedProject opened;
  try {
    opened = OpenProjectFromBytes(*bytes, *catalog);
  } catch (const Exception& error) {
    ReportFileError(inputPath_, error, err);
    return kExitBadDocument;
  }
  if (!opened.Project) {
    err << inputPath_ << ": not a project file (document type \"" << opened.DocumentType
        << "\", expected \"" << kProjectDocumentType << "\")\n";
    return kExitBadDocument;
  }
  try {
    SaveProject(*opened.Project, outputPath_);
  } catch (const Exception& error) {
    ReportFileError(outputPath_, error, err);
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vzdia::cli
