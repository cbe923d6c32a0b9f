#pragma once

// The rules of the area page that are not edits of the model: which zone commands are enabled,
// the background of a zone's cells, the words that explain a zone's verdict, the panel moments
// line, the texts of the optimization progress window, the zones grid as plain text and the
// width of an opened drop-down list.

#include <string>

#include "app/ResultTexts.h"
#include "app/Texts.h"
#include "model/DiaProject.h"

namespace vzdia {

// The zone tool bar and the deflection button. zoneIndex is the current zone, -1 for none.
struct TZoneCommandState {
  bool SplitZone = false;
  bool DeleteZone = false;
  bool CopyRestrictions = false;
  bool Optimize = true;
  bool OtherSolutions = false;
  bool ResetSolution = false;
  bool ResultTable = false;
  bool ProductInfo = false;
  bool Deflection = false;
};
// Without an area only Optimize is enabled (and does nothing).
TZoneCommandState ZoneCommandState(const TArea* area, int zoneIndex);

// The background of a zone's value column: none without a solution, light red when not OK,
// light green when the optimum is applied, light blue when the user changed it.
enum class TZoneShade { None, NotOk, BestApplied, Changed };
TZoneShade ZoneShade(const TZoneColumnTexts& column);
// RGB of a shade (0xRRGGBB); the grey of the restriction columns.
unsigned ZoneShadeRgb(TZoneShade shade);
inline constexpr unsigned kRestrictionColumnRgb = 0xDFDFDF;

// In words why the zone's configuration is not OK (every failing check on its own line), or
// which check governs when it is OK, with the values in display units. Empty without a
// solution.
std::string ZoneVerdictText(const TZone& zone, bool imperial, const TTextLookup& text);

// The moments of inertia of 16, 18, 20 and 22 ga in display units with 3 decimals, joined by
// "; " ("-" for a gauge without a row).
std::string PanelMomentsLine(const TArea& area, bool imperial);
// The label of the moments line: the text of G_Lb_PanelMoment and the unit in brackets.
std::string PanelMomentsLabel(bool imperial, const TTextLookup& text);

// "Optimizing Area A, Zone 2 (1200 configurations)..." for the area's index in the deck and the
// zone's in the area (0-based): zones are named as everywhere, never by a running count.
std::string OptimizationZoneText(int areaIndex, int zoneIndex, long long configurations,
                                 const TTextLookup& text);
// The configuration bar moves in steps of 10 and at the last configuration.
bool ShowsConfigurationStep(long long done, long long total);
// Where the bar stands after done configurations: the last step of 10, or the total.
long long ConfigurationBarPosition(long long done, long long total);

// The zones grid as tab-separated text: a header line with the zone numbers, then one line per
// row with the row header and each zone's value ("x" marks a set restriction).
std::string ZonesGridText(const TDiaProject& project, const TArea& area, bool imperial,
                          const TTextLookup& text);

// The width of an opened drop-down list: text width + 25 when the list scrolls, + 8 when the
// text is wider than the box less 5; never narrower than the box.
int DropDownWidth(int boxWidth, int longestTextWidth, int itemCount, int visibleItems);

}  // namespace vzdia
