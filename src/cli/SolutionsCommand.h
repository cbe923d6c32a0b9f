#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia solutions FILE --area A --zone N`: the kept solutions of a zone, cheapest first,
// numbered for `vzdia choose`, in the units and language of the tool's --si / --imperial /
// --lang.
class SolutionsCommand : public Command {
 public:
  explicit SolutionsCommand(TOutputContext& output)
      : Command("solutions", "List the solutions the optimizer kept for a zone"), output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string area_;
  int zone_ = 0;
};

}  // namespace vzdia::cli
