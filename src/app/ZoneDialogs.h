#pragma once

// The rules of the zone dialogs of an area page: their titles, the products whose drawings the
// product information shows, and the layout of the result table dialog (which parameter runs
// along the rows and which along the columns, which inputs are in use, what can be exported).

#include <cstdint>
#include <string>

#include "app/LoadTable.h"
#include "app/Texts.h"
#include "engine/Optimizer.h"
#include "model/DiaProject.h"

namespace vzdia {

// "<title> B-2" for the second zone of the second area: the title, a blank, the area letter,
// "-" and the zone number. An area outside a deck counts as the first.
std::string ZoneDialogTitle(const std::string& title, const TArea& area, int zoneIndex);

// The catalog products of a zone's configuration whose drawings the product information shows:
// an ID of 0 where there is none to show (no solution, no record, or a record of the project
// file rather than of the catalog, ID 0 or less).
struct TZoneProducts {
  std::int32_t FrameFastenerId = 0;
  std::int32_t SidelapFastenerId = 0;
  std::int32_t PatternId = 0;
  std::int32_t PanelId = 0;   // the area's deck panel, which the pattern belongs to
  std::uint8_t DeckType = 0;  // the deck's construction
};
TZoneProducts ZoneProducts(const TArea& area, int zoneIndex);

// The table layout of the result table dialog: one parameter along the rows, another along the
// columns; at start sidelaps down and spans across.
struct TTableLayout {
  TTableParam Rows = TTableParam::Sidelaps;
  TTableParam Columns = TTableParam::Span;
};
// A parameter chosen for the rows (rows true) or the columns: when the other side shows it, the
// other side takes this side's previous parameter, so the two never show the same one.
TTableLayout ChooseTableParam(TTableLayout layout, bool rows, TTableParam param);
// The inputs of a parameter are in use while it is the rows' or the columns' parameter.
bool TableParamInUse(const TTableLayout& layout, TTableParam param);
// Export needs a table with at least one row and one column; the report, in addition, spans
// across and sidelaps down.
bool CanExportTable(const TTextGrid& grid);
bool CanReportTable(const TTableLayout& layout, const TTextGrid& grid);

// Everything an optimization run of the zone depends on (its loads and restrictions, the
// area's, deck's and design settings' design values), as a text: when it is still the same as
// at the end of a run that found no admissible configuration, the zone has not changed since.
std::string ZoneRunKey(const TZone& zone);

// The tooltip of a zone without a solution in the zones grid. notDesigned: the zone changed
// (or was never optimized) since the last run; then "press Start Optimization". Otherwise the
// last run found no admissible configuration: the tooltip says so and names the configuration
// that came closest (may be none) and the check it fails with both numbers, e.g. "closest:
// 16 ga, 36/11, PAF, Screw #10, 12 in.: Design Shear Strength 1850 plf < 2000 plf".
std::string NoSolutionHint(bool notDesigned, const TDiaSolution* closest, bool bySpacing,
                           bool imperial, const TTextLookup& text);

}  // namespace vzdia
