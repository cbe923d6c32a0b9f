/*
 * Implements the show subcommand. ExecuteWithProject prints each area in index order through
 * PrintArea. PrintArea writes a heading line, then a transposed table: one row per field and two
 * columns per zone, one for the value and one for a check box.
 */
#include "cli/ShowCommand.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/ResultTexts.h"

namespace vzdia::cli {

namespace {

std::string Check(bool set) {
  return set ? "[x]" : "[ ]";
}

void PrintArea(std::ostream& out, const TDiaProject& project, int index, bool imperial,
               const TTextLookup& text) {
  const TArea& area = project.Deck().Areas(index);
  const TDisplayUnits units(imperial);
  out << LookupText(text, {"G_Page_Area", "Area"}) << " " << AreaLetter(index) << ": "
      << units.PlanLength().Format(area.Length()) << " x "
      << units.PlanLength().Format(area.Width()) << ", "
      << (area.DeckPanel() ? DeckPanelName(area.DeckPanel()) : std::string("-")) << "\n";
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  const std::vector<std::string> headers = ZoneRowHeaders(bySpacing, text);
  // One row per header plus row 0, which holds the zone headers; column 0 of every row holds the
  // row's header.
  std::vector<std::vector<std::string>> rows(headers.size() + 1);
  rows[0].push_back("");
  for (std::size_t r = 0; r < headers.size(); ++r) rows[r + 1].push_back(headers[r]);
  for (int z = 0; z < area.ZoneCount(); ++z) {
    const TZoneColumnTexts c = ZoneColumn(project, area.Zones(z), imperial, text);
    const bool solved = c.HasSolution;
    // The order of values must match ZoneRowHeaders, and headers.size() must not exceed these
    // twelve entries.
    const std::string values[] = {c.Length,           c.Shear,     c.Uplift,
                                  c.DeckThickness,    c.Pattern,   c.FrameFastener,
                                  c.SidelapConnector, c.Sidelaps,  c.DesignShear,
                                  c.DesignUplift,     c.CostIndex, c.TotalCost};
    rows[0].push_back(ZoneColumnHeader(z, text));
    rows[0].push_back("");
    for (std::size_t r = 0; r < headers.size(); ++r) {
      rows[r + 1].push_back(values[r]);
      // Only rows 3 to 7, deck thickness through sidelaps, get a check box, and only for a solved
      // zone; that row's Fix entry is at r - 3, so row 4 (pattern) reads Fix[1]. All other cells
      // in the column stay blank.
      const bool restricted = r >= 3 && r <= 7;
      rows[r + 1].push_back(restricted && solved ? Check(c.Fix[r - 3]) : "");
    }
  }
  PrintTable(out, rows);
  out << '\n';
}

}  // namespace

int TShowCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream&) {
  const TDiaProject& project = session.Project();
  for (int i = 0; i < project.Deck().AreaCount(); ++i) {
    PrintArea(out, project, i, Output().Imperial(), Output().Texts());
  }
  return kExitOk;
}

}  // namespace vzdia::cli
