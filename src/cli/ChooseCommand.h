#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia choose FILE --area A --zone N (--solution K | --best) -o OUT`: applies solution K of
// the list (1 = the cheapest) or the optimized solution to the zone and saves the project.
class ChooseCommand : public Command {
 public:
  ChooseCommand() : Command("choose", "Apply another kept solution to a zone and save") {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
  std::string area_;
  int zone_ = 0;
  int solution_ = 0;
  bool best_ = false;
};

}  // namespace vzdia::cli
