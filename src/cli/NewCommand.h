#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia new [-o FILE] [--si] [--from DESCRIPTION.json]`: a new project with the defaults, or
// the project a JSON description gives; saved to FILE, else its description on stdout.
class NewCommand : public Command {
 public:
  NewCommand() : Command("new", "Create a project: the defaults or a JSON description") {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TProjectSession session_;
  std::string outputPath_;
  std::string fromPath_;
  bool si_ = false;
};

}  // namespace vzdia::cli
