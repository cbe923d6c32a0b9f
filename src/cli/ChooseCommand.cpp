/*
 * Implements `vzdia choose`. CheckArguments refuses a call that names neither --solution nor
 * --best. ExecuteWithProject selects the zone, applies either its optimized solution or kept
 * solution K, and saves the project to the output path, which this command requires.
 */
#include "cli/ChooseCommand.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/AreaUseCases.h"

namespace vzdia::cli {

void TChooseCommand::RegisterProjectOptions(CLI::App& subcommand) {
  AddZoneOptions(subcommand, area_, zone_);
  auto* solution = subcommand.add_option("--solution", solution_,
                                         "Solution number as `vzdia solutions` lists it");
  auto* best = subcommand.add_flag("--best", best_, "Back to the optimized solution");
  // Giving both --solution and --best is a parse error, so at most one of them is set here.
  solution->excludes(best);
  AddOutputOption(subcommand, "Project file to write", true);
}

int TChooseCommand::CheckArguments(std::ostream& err) {
  // A solution_ of 0 means --solution was not given, because kept solutions are numbered from 1.
  if (!best_ && solution_ == 0) {
    err << "choose: give --solution K or --best\n";
    return kExitFailure;
  }
  return kExitOk;
}

int TChooseCommand::ExecuteWithProject(TProjectSession& session, std::ostream&, std::ostream& err) {
  TZone* zone = SelectZone(session.Project(), area_, zone_, err);
  if (!zone) return kExitFailure;
  if (best_) {
    if (!zone->BestSolution()) {
      err << "zone " << zone_ << " of area " << area_ << " has no optimized solution\n";
      return kExitFailure;
    }
    ResetToBestSolution(*zone);
  } else {
    // A zone with no list counts as having zero solutions, so every K fails the range check below.
    const int count = zone->OtherSolutions() ? zone->OtherSolutions()->Count() : 0;
    if (solution_ < 1 || solution_ > count) {
      err << "no solution " << solution_ << ": the zone has " << count << " solutions\n";
      return kExitFailure;
    }
    // The option counts from 1 and ChooseSolution counts from 0, so --solution 1 passes index 0,
    // the cheapest.
    ChooseSolution(*zone, solution_ - 1);
  }
  return SaveProject(session, err);
}

}  // namespace vzdia::cli
