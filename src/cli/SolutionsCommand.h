#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia solutions FILE --area A --zone N [--si] [--lang L]`: the kept solutions of a zone,
// cheapest first, numbered for `vzdia choose`.
class SolutionsCommand : public Command {
 public:
  SolutionsCommand() : Command("solutions", "List the solutions the optimizer kept for a zone") {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TProjectSession session_;
  std::string inputPath_;
  std::string area_;
  int zone_ = 0;
  std::string language_;
  bool si_ = false;
};

}  // namespace vzdia::cli
