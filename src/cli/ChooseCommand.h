#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia choose FILE --area A --zone N (--solution K | --best) -o OUT`: applies solution K of
// the list (1 = the cheapest) or the optimized solution to the zone and saves the project.
class TChooseCommand : public TProjectFileCommand {
 public:
  explicit TChooseCommand(TOutputContext& output)
      : TProjectFileCommand("choose", "Apply another kept solution to a zone and save", output) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int CheckArguments(std::ostream& err) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;

 private:
  std::string area_;
  int zone_ = 0;
  int solution_ = 0;
  bool best_ = false;
};

}  // namespace vzdia::cli
