#include "cli/InfoCommand.h"

#include <CLI/CLI.hpp>

#include "cli/FileCommandSupport.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSummary.h"
#include "model/ProjectFile.h"
#include "model/StubCatalog.h"

namespace vzdia::cli {

InfoCommand::InfoCommand(TOutputContext& output)
    : Command("info", "Print a summary of a project file"), output_(output) {}

void InfoCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", path_, "Project file (.dia)")->required();
}

int InfoCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  if (!output_.Open(err)) return kExitFailure;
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
  WriteProjectSummary(*opened.Project, output_, out);
  return kExitOk;
}

}  // namespace vzdia::cli
