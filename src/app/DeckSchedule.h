#pragma once

// The deck schedule of a project: the table that goes on the roof plan sheet and tells the
// contractor what to install in each zone. One row per zone (areas and zones in order): its
// mark, deck panel and gauge, frame fastener with its pattern, sidelap connector with its
// spacing or count, the fastening along the panel edges parallel to the span, design shear
// and design shear strength, net uplift and uplift strength, and the stiffness G'. The texts
// are the zones grid's (ZoneColumn) in the user's units and words, so that the schedule shows
// the numbers the windows show; a zone without a solution reads "no solution".
//
// Shown by the Deck Schedule window, printed by the report (alone and in the short report's
// project summary), written as CSV, XLSX and PDF, printed by `vzdia schedule`, and drawn as a
// table by the DXF zone plan (DeckScheduleGrid).

#include <string>
#include <vector>

#include "app/BillOfMaterials.h"
#include "app/LoadTable.h"
#include "app/Texts.h"
#include "model/DiaProject.h"

namespace vzdia {

// A cell: its text, and for the loads, strengths and stiffness the number it shows (display
// unit, rounded to its decimals) so that an XLSX sheet holds numbers.
using TScheduleCell = TBomCell;

struct TDeckScheduleRow {
  int AreaIndex = 0;
  int ZoneIndex = 0;
  bool HasSolution = false;
  std::string Mark;       // "A1"
  std::string DeckPanel;  // the area's panel designation ("-" without a panel)
  // Without a solution: Gauge holds the "no solution" text, the fastenings are empty.
  std::string Gauge;             // "20 ga"
  std::string FrameFastening;    // "PAF 0.145 in., 36/4"
  std::string SidelapFastening;  // "#10 sidelap screw @ 12 in." or "..., 4 per span"
  std::string EdgeFastening;     // "12.00 in. spacing" or "12.000 per span"
  // Without unit (the headers carry it); "-" where the zones grid shows none (a setting check
  // fails), empty without a solution.
  TScheduleCell DesignShear, ShearStrength, NetUplift, UpliftStrength, Stiffness;

  // The row's cells in the order of the headers.
  std::vector<TScheduleCell> Cells() const;
};

struct TDeckSchedule {
  std::string Title;                 // "Deck Schedule"
  std::vector<std::string> Headers;  // one per column, units in brackets
  std::vector<TDeckScheduleRow> Rows;
  std::string NoSolution;  // the text a zone without a solution shows
};

// The columns of the schedule: mark, deck panel, gauge, frame fastener and pattern, sidelap
// connector, edge fastening, design shear, design shear strength, net uplift, uplift
// strength, G'.
inline constexpr int kScheduleColumns = 11;
// The first column after the mark and the deck panel, where "no solution" stands, and the
// number of configuration columns it stands across.
inline constexpr int kScheduleConfigColumn = 2;
inline constexpr int kScheduleConfigColumns = 4;

// The schedule of the project's present state (nothing is recalculated).
TDeckSchedule BuildDeckSchedule(const TDiaProject& project, bool imperial, const TTextLookup& text);

// The header row and one row per zone, as texts.
TTextGrid DeckScheduleGrid(const TDeckSchedule& schedule);
TTextGrid DeckScheduleGrid(const TDiaProject& project, bool imperial, const TTextLookup& text);

// The grid as the clipboard takes it for a spreadsheet: one line per row, the cells separated
// by tabs (a tab or line break inside a cell becomes a blank), lines ended by "\n".
std::string DeckScheduleTabText(const TDeckSchedule& schedule);

// Writes the grid as a CSV file (fields separated as CsvFieldSeparator says, numbers with the
// user's decimal separator) or an XLSX sheet (loads, strengths and G' as numbers with their
// decimals). Both write through a temporary file: a failure leaves no partial file and raises
// Exception naming the file.
void ExportDeckScheduleCsv(const TDeckSchedule& schedule, const std::string& path);
void ExportDeckScheduleXlsx(const TDeckSchedule& schedule, const std::string& path);

}  // namespace vzdia
