#include "cli/ExportJsonCommand.h"

#include <fstream>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/ProjectDescription.h"

namespace vzdia::cli {

namespace {

bool WriteText(const std::string& path, const std::string& text, std::ostream& out,
               std::ostream& err) {
  if (path.empty() || path == "-") {
    out << text;
    return true;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    err << path << ": cannot write\n";
    return false;
  }
  return true;
}

}  // namespace

void ExportJsonCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", inputPath_, "Project file")->required();
  subcommand.add_option("-o,--output", outputPath_, "JSON file to write (default: stdout)");
  session_.RegisterProgramDir(subcommand);
}

int ExportJsonCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  if (!session_.Connect(err) || !session_.Open(inputPath_, err)) return kExitFailure;
  if (!output_.Open(err, session_.ProgramDir())) return kExitFailure;
  const std::string text = DescribeProject(session_.Project(), !output_.Imperial()).dump(2) + "\n";
  return WriteText(outputPath_, text, out, err) ? kExitOk : kExitFailure;
}

}  // namespace vzdia::cli
