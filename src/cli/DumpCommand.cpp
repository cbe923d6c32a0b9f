/*
 * Implements `vzdia dump`: it reads the named file's bytes, parses them as an SDF document and
 * prints the element tree as JSON on stdout.
 */
#include "cli/DumpCommand.h"

#include <CLI/CLI.hpp>

#include "cli/FileCommandSupport.h"
#include "cli/SdfJson.h"

namespace vzdia::cli {

TDumpCommand::TDumpCommand()
    : TCommand("dump", "Write the element tree of an SDF file (.dia) as JSON") {}

void TDumpCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", path_, "SDF file")->required();
}

int TDumpCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  const auto bytes = ReadInputFile(path_, err);
  // A file that cannot be read gives status 1.
  if (!bytes) return kExitFailure;
  TBxSDFDocument document;
  try {
    document.LoadFromBytes(*bytes);
  } catch (const Exception& error) {
    ReportFileError(path_, error, err);
    // A file that reads but does not parse gives status 2, which is distinct from status 1.
    return kExitBadDocument;
  }
  WriteJson(out, SdfDocumentToJson(document));
  return kExitOk;
}

}  // namespace vzdia::cli
