#include "cli/ChooseCommand.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/AreaUseCases.h"

namespace vzdia::cli {

void ChooseCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", inputPath_, "Project file")->required();
  AddZoneOptions(subcommand, area_, zone_);
  auto* solution = subcommand.add_option("--solution", solution_,
                                         "Solution number as `vzdia solutions` lists it");
  auto* best = subcommand.add_flag("--best", best_, "Back to the optimized solution");
  solution->excludes(best);
  subcommand.add_option("-o,--output", outputPath_, "Project file to write")->required();
  session_.RegisterProgramDir(subcommand);
}

int ChooseCommand::execute(std::istream&, std::ostream&, std::ostream& err) {
  if (!best_ && solution_ == 0) {
    err << "choose: give --solution K or --best\n";
    return kExitFailure;
  }
  if (!session_.Connect(err) || !session_.Open(inputPath_, err)) return kExitFailure;
  TZone* zone = SelectZone(session_.Project(), area_, zone_, err);
  if (!zone) return kExitFailure;
  if (best_) {
    if (!zone->BestSolution()) {
      err << "zone " << zone_ << " of area " << area_ << " has no optimized solution\n";
      return kExitFailure;
    }
    ResetToBestSolution(*zone);
  } else {
    const int count = zone->OtherSolutions() ? zone->OtherSolutions()->Count() : 0;
    if (solution_ < 1 || solution_ > count) {
      err << "no solution " << solution_ << ": the zone has " << count << " solutions\n";
      return kExitFailure;
    }
    ChooseSolution(*zone, solution_ - 1);
  }
  return session_.Save(outputPath_, err) ? kExitOk : kExitFailure;
}

}  // namespace vzdia::cli
