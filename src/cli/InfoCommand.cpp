#include "cli/InfoCommand.h"

#include <CLI/CLI.hpp>

#include "cli/FileCommandSupport.h"
#include "cli/ProjectSummary.h"
#include "model/ProjectFile.h"
#include "model/StubCatalog.h"

namespace vzdia::cli {

InfoCommand::InfoCommand() : Command("info", "Print a summary of a project file") {}

void InfoCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", path_, "Project file (.dia)")->required();
}

int InfoCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  const auto bytes = ReadInputFile(path_, err);
  if (!bytes) return kExitFailure;
  TStubProductCatalog catalog;
  TOpenedProject opened;
  try {
    opened = OpenProjectFromBytes(*bytes, catalog);
  } catch (const Exception& error) {
    ReportFileError(path_, error, err);
    return kExitBadDocument;
  }
  if (!opened.Project) {
    err << path_ << ": not a project file (document type \"" << opened.DocumentType
        << "\", expected \"" << kProjectDocumentType << "\")\n";
    return kExitBadDocument;
  }
  WriteProjectSummary(*opened.Project, out);
  return kExitOk;
}

}  // namespace vzdia::cli
