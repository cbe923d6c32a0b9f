/*
 * Makes a new project and either saves it or prints its description. The project comes from the
 * defaults (units from the output context, today's date) or from a JSON description read from a
 * file or from stdin. The session must connect and the output context must open before any project
 * is built, and either failure ends the command with its status.
 */
#include "cli/NewCommand.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/ProjectDescription.h"
#include "app/ProjectUseCases.h"

namespace vzdia::cli {

void TNewCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("-o,--output", outputPath_,
                        "Project file to write (default: the description on stdout)");
  subcommand.add_option("--from", fromPath_, "JSON description of the project (- for stdin)");
  session_.RegisterProgramDir(subcommand);
}

int TNewCommand::execute(std::istream& in, std::ostream& out, std::ostream& err) {
  if (const int status = session_.Connect(err); status != kExitOk) return status;
  if (!output_.Open(err, session_.ProgramDir())) return kExitFailure;
  if (fromPath_.empty()) {
    session_.SetProject(NewProject(session_.Data(), output_.Imperial(), TodayAsProjectDate()));
  } else {
    std::string text;
    if (fromPath_ == "-") {
      // With `--from -`, all of stdin is read as the description.
      text.assign(std::istreambuf_iterator<char>(in), {});
    } else {
      std::ifstream file(fromPath_, std::ios::binary);
      if (!file) {
        err << fromPath_ << ": cannot open\n";
        return kExitFailure;
      }
      text.assign(std::istreambuf_iterator<char>(file), {});
    }
    // JSON syntax errors and the app layer's Exception both end in kExitBadDocument. A file that
    // cannot be opened ends in kExitFailure instead, so a caller can tell the two apart.
    try {
      session_.SetProject(ProjectFromDescription(nlohmann::json::parse(text), session_.Data()));
    } catch (const nlohmann::json::exception& e) {
      err << fromPath_ << ": " << e.what() << '\n';
      return kExitBadDocument;
    } catch (const Exception& e) {
      err << fromPath_ << ": " << e.Message() << '\n';
      return kExitBadDocument;
    }
  }
  if (outputPath_.empty()) {
    // Passing !Imperial() makes the printed description's units follow --si / --imperial, else the
    // user's options.
    out << DescribeProject(session_.Project(), !output_.Imperial()).dump(2) << '\n';
    return kExitOk;
  }
  return session_.Save(outputPath_, err);
}

}  // namespace vzdia::cli
