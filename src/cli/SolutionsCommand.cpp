/*
 * Implements the solutions subcommand. It looks up the zone chosen with --area and --zone, formats
 * its kept solutions, and prints them as a table with a 1-based number column in front.
 */
#include "cli/SolutionsCommand.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/ResultTexts.h"

namespace vzdia::cli {

void TSolutionsCommand::RegisterProjectOptions(CLI::App& subcommand) {
  AddZoneOptions(subcommand, area_, zone_);
}

int TSolutionsCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                          std::ostream& err) {
  // SelectZone writes its own message when the zone cannot be found.
  const TZone* zone = SelectZone(session.Project(), area_, zone_, err);
  if (!zone) return kExitFailure;
  const bool bySpacing = session.Project().DesignSettings().SidelapsBySpacing();
  const std::vector<TSolutionRow> solutions = SolutionRows(*zone, bySpacing, Output().Imperial());
  // No kept solutions is an error with status 1, not an empty table.
  if (solutions.empty()) {
    err << "zone " << zone_ << " of area " << area_
        << " has no solutions; run `vzdia optimize` first\n";
    return kExitFailure;
  }
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header = {"#"};
  for (const std::string& text :
       SolutionHeaders(bySpacing, Output().Imperial(), Output().Texts())) {
    header.push_back(text);
  }
  rows.push_back(header);
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    const TSolutionRow& s = solutions[i];
    // The field order must match SolutionHeaders; i + 1 numbers the first row 1, the number that
    // `vzdia choose` takes.
    rows.push_back({std::to_string(i + 1), s.DeckThickness, s.Pattern, s.FrameFastener,
                    s.SidelapConnector, s.Sidelaps, s.DesignShear, s.DesignUplift, s.UtilQ, s.UtilT,
                    s.CostIndex, s.TotalCost});
  }
  PrintTable(out, rows);
  return kExitOk;
}

}  // namespace vzdia::cli
