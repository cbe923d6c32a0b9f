#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia new [-o FILE] [--from DESCRIPTION.json]`: a new project with the defaults, or the
// project a JSON description gives; saved to FILE, else its description on stdout. The tool's
// --si / --imperial choose the units of the defaults and of a printed description.
class TNewCommand : public TCommand {
 public:
  explicit TNewCommand(TOutputContext& output)
      : TCommand("new", "Create a project: the defaults or a JSON description"), output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string outputPath_;
  std::string fromPath_;
};

}  // namespace vzdia::cli
