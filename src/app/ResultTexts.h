#pragma once

// Display texts of results: the zones grid of an area page, the rows of the choose-solution
// dialog and the values of the deflection dialog. Values that cannot be computed show "-".

#include <string>
#include <vector>

#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/Texts.h"
#include "model/DiaProject.h"

namespace vzdia {

// One zone's value column of the zones grid (rows 1 to 13; the spacer row 4 is left out).
struct TZoneColumnTexts {
  std::string Length, Shear, Uplift;
  bool HasSolution = false;
  std::string DeckThickness, Pattern, FrameFastener, SidelapConnector, Sidelaps;
  std::string DesignShear, DesignUplift, CostIndex, TotalCost;
  bool Fix[5] = {};  // rows 5 to 9
  // Cell colouring: not OK (light red), best solution applied (light green), else changed.
  bool IsOk = false;
  bool IsBestApplied = false;
  // Red and bold: connector gauge unsuitable (row 8), outside the SDI scope (row 9), strength
  // below the load (rows 10 and 11).
  bool SidelapGaugeFailed = false, SDIScopeFailed = false;
  bool ShearExceeded = false, UpliftExceeded = false;
};

// A cost as the windows, the reports and `vzdia` show it: in the currency form of the
// program's language (CurrencyText); "-" for NaN.
std::string CostText(double cost);
// A cost index (a cost over the best solution's) or a zone's share of its area's cost as every
// screen shows it: two decimals; "-" for a value that is not a finite number.
std::string CostIndexText(double ratio);

// Row headers of the grid, rows 1 to 13 without the spacer; row 9 by the sidelap definition.
// English without a locale database.
std::vector<std::string> ZoneRowHeaders(bool bySpacing, const TTextLookup& text);
// The column header of a zone: "Zone 1" for index 0.
std::string ZoneColumnHeader(int zoneIndex, const TTextLookup& text);
// What a zone without a solution says: "No admissible solution found for this zone" only when
// the last run of the zone, on the zone as it is, found none (runFoundNone); else "Not designed
// yet".
std::string ZoneWithoutSolutionText(bool runFoundNone, const TTextLookup& text);
// The zone's texts. Without a solution the configuration rows are empty and
// ZoneWithoutSolutionText is split over rows 7 and 8 (SplitNoSolutionText).
TZoneColumnTexts ZoneColumn(const TDiaProject& project, const TZone& zone, bool imperial,
                            const TTextLookup& text, bool runFoundNone = false);
// The first half of the text continued up to and including the next blank, and the rest;
// the whole text first when no blank follows.
std::pair<std::string, std::string> SplitNoSolutionText(const std::string& text);

// The fastening along the panel edges parallel to the span that the calculation counts (n_e
// over three spans): "12.00 in. spacing" or "4.000 per span", by the project's sidelap
// definition (R_SidelapsSpacedValue, R_SidelapsPerSpanValue).
std::string EdgeFasteningText(const TArea& area, const TDiaDesignResultSDI& result, bool bySpacing,
                              bool imperial, const TTextLookup& text);

// One row of the project summary that opens the calculation report: a zone's mark, its
// configuration, loads, strengths, utilizations, cost and verdict. Numbers without their unit
// (ZoneSummaryHeaders carry the units); strengths, utilizations and cost "-" where the zones
// grid shows none (a setting check fails). Without a solution only the mark, the loads and the
// verdict text (R_NoResults) are filled.
struct TZoneSummaryRow {
  std::string Mark;  // "A1"
  bool HasSolution = false;
  TVerdict Verdict = TVerdict::NoResult;
  // Gauge, pattern, frame fastener, sidelap connector, sidelaps ("12 in. spacing" or
  // "6 per span" by the project's sidelap definition); empty without a solution.
  std::vector<std::string> Configuration;
  std::string Shear, DesignShear, ShearUtilization;
  std::string Uplift, DesignUplift, UpliftUtilization;
  std::string Cost;
  std::string VerdictText;  // "Design OK", "Design NOT OK", "No results"
};
// Headers of the summary in two rows: zone, configuration, shear and uplift (each over its
// load, design strength and utilization columns, with the bracketed unit of the load and
// strength), total cost, result.
struct TZoneSummaryHeaders {
  std::string Zone, Configuration;
  std::string Shear, Uplift;          // "Shear [plf]", "Uplift [psf]"
  std::string ShearLoad, UpliftLoad;  // "Q", "T"
  std::string Strength, Utilization;
  std::string Cost, Result;
};
TZoneSummaryHeaders ZoneSummaryHeaders(bool imperial, const TTextLookup& text);
// The summary row of a zone of the project by its indices.
TZoneSummaryRow ZoneSummaryRow(const TDiaProject& project, int areaIndex, int zoneIndex,
                               bool imperial, const TTextLookup& text);

// One row of the choose-solution dialog.
struct TSolutionRow {
  std::string DeckThickness, Pattern, FrameFastener, SidelapConnector, Sidelaps;
  std::string DesignShear, DesignUplift, UtilQ, UtilT, CostIndex, TotalCost;
};
// Column headers; the sidelap, shear and uplift headers carry their unit.
std::vector<std::string> SolutionHeaders(bool bySpacing, bool imperial, const TTextLookup& text);
// A row per entry of the zone's OtherSolutions, in list order. Utilizations as
// UtilizationText shows them ("-" for a strength of 0); the cost index is -1.00 without a best
// solution.
std::vector<TSolutionRow> SolutionRows(const TZone& zone, bool bySpacing, bool imperial);

// The entry of OtherSolutions whose configuration the zone carries (thickness, pattern,
// fasteners, sidelaps per span and cost equal); -1 when none does.
int AppliedSolutionRow(const TZone& zone);

// The deflection dialog's values: inputs and derived values, each "-" when not a number; a
// total only when both its parts are numbers.
struct TDeflectionTexts {
  std::string ChordArea, WindLoad, SeismicLoad;
  std::string MomentOfInertia;
  std::string FlangeWind, FlangeSeismic, WebWind, WebSeismic, TotalWind, TotalSeismic;
};
TDeflectionTexts DeflectionTexts(const TArea& area, bool imperial);
// The inputs typed in the display unit, stored in US units.
void SetDeflectionInputs(TArea& area, double chordArea, double windLoad, double seismicLoad,
                         bool imperial);
// One input typed in the display unit (in.² or mm²; plf or N/mm), limited by
// LimitDeflectionInput and stored in US units; the other two stay as they are. Returns the kept
// value in the display unit.
enum class TDeflectionInput { ChordArea, WindLoad, SeismicLoad };
double SetDeflectionInput(TArea& area, TDeflectionInput input, double value, bool imperial);
// An input in the display unit within its limits: 0 at least (a value that is not a number
// too); a chord angle area of at most 100 in.² (64516 mm²), a line load of at most 100000 plf
// (1459.4 N/mm).
double LimitDeflectionInput(TDeflectionInput input, double value, bool imperial);
// The unit of an input's editor as plain text ("in.²", "plf", ...).
std::string DeflectionInputUnit(TDeflectionInput input, bool imperial);
int DeflectionInputDecimals(TDeflectionInput input, bool imperial);

}  // namespace vzdia
