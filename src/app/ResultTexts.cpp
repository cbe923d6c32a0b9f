/*
 * Turns the model's zones, candidate solutions and deflection data into display strings for the
 * zones grid, the report summary, the choose-solution dialog and the deflection dialog. ZoneColumn
 * fills the length and load rows itself and hands zones with a solution to FillConfiguration.
 * FillConfiguration stops after the configuration rows when no design result exists, and puts "-"
 * in the strength and cost rows when a setting check fails; ZoneSummaryRow follows the same order
 * for the report. Deflection inputs pass through LimitDeflectionInput before conversion to model
 * units. DeflectionInputQuantity picks the unit of each input.
 */
#include "app/ResultTexts.h"

#include <algorithm>
#include <cmath>

#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/NumberRule.h"
#include "data/UnitConv.h"
#include "engine/DesignCalc.h"

namespace vzdia {

namespace {

// NaN in either part yields NaN, so a deflection total is only formed when both its flange and web
// parts are numbers.
double TotalOr(double value, double other) {
  return std::isnan(value) || std::isnan(other) ? std::nan("") : value + other;
}

// Only called for zones that have a solution. It writes the configuration rows from the zone, then
// the verdict flags and the strength and cost texts from the zone's design result.
void FillConfiguration(const TDiaProject& project, const TZone& zone, bool imperial,
                       TZoneColumnTexts& column) {
  const TDisplayUnits units(imperial);
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  column.DeckThickness = GaugeText(zone.DeckThickness());
  column.Pattern = PatternName(zone.Pattern(), imperial);
  column.FrameFastener = FastenerName(zone.FrameFastener());
  column.SidelapConnector = FastenerName(zone.SidelapFastener());
  column.Sidelaps = bySpacing ? units.SidelapSpacing().Format(zone.SidelapSpacing())
                              : SidelapCountText(zone.SidelapsPerSpan());
  const TDiaDesignResultSDI* result = zone.DesignResult();
  column.IsBestApplied = zone.IsBestSolutionApplied();
  // Without a design result the verdict flags stay false and the strength, uplift, cost index and
  // total cost texts stay empty; only IsBestApplied has been set.
  if (!result) return;
  const TFailureReasons reasons = FailureReasons(*result);
  column.SidelapGaugeFailed = reasons.SidelapGauge;
  column.SDIScopeFailed = reasons.SDIScope;
  // When a setting check fails, the strengths and costs are replaced by "-" and IsOk stays false.
  // The gauge and scope flags above are still set so their cells can be marked.
  if (reasons.SettingFailure()) {
    column.DesignShear = column.DesignUplift = column.CostIndex = column.TotalCost = "-";
    return;
  }
  column.IsOk = DesignVerdict(result) == TVerdict::Ok;
  column.ShearExceeded = reasons.Shear;
  column.UpliftExceeded = reasons.Uplift;
  column.DesignShear = units.Shear().Format(result->DesignShear);
  column.DesignUplift = units.Uplift().Format(result->DesignUplift);
  const double ratio = zone.CostRatio();
  const double areaCost = zone.Area() ? zone.Area()->TotalCost() : std::nan("");
  // A zone's share of its area's cost. A missing area, or an area cost within 1e-12 of zero, gives
  // NaN instead of a division. Example: a zone cost of 300 in an area costing 1200 gives 0.25;
  // with a ratio of 1.1 the cell reads "1.10 / 0.25".
  const double share = std::fabs(areaCost) > 1e-12 ? zone.TotalCost() / areaCost : std::nan("");
  // The cost index cell stays empty unless both the ratio and the share are numbers.
  if (!std::isnan(ratio) && !std::isnan(share)) {
    column.CostIndex = CostIndexText(ratio) + " / " + CostIndexText(share);
  }
  column.TotalCost = CostText(zone.TotalCost());
}

}  // namespace

std::string EdgeFasteningText(const TArea& area, const TDiaDesignResultSDI& result, bool bySpacing,
                              bool imperial, const TTextLookup& text) {
  // The looked-up pattern has its first "%1" replaced by the value. A translation without "%1" is
  // returned unchanged, without the value.
  std::string pattern = bySpacing ? LookupText(text, {"R_SidelapsSpacedValue", "%1 spacing"})
                                  : LookupText(text, {"R_SidelapsPerSpanValue", "%1 per span"});
  // By spacing, n_e is converted to a spacing over the area's support spacing; by count, it
  // becomes a count per span with three decimals.
  const std::string value = bySpacing ? TDisplayUnits(imperial).DetailSpacing().Format(
                                            SpacingOfCount(area.SupportSpacing(), result.n_e))
                                      : FormatNumber(CountPerSpan(result.n_e), 3);
  if (const std::size_t at = pattern.find("%1"); at != std::string::npos) {
    pattern.replace(at, 2, value);
  }
  return pattern;
}

std::string CostText(double cost) {
  return CurrencyText(cost);
}

std::string CostIndexText(double ratio) {
  return FormatNumber(ratio, 2);
}

std::string ZoneColumnHeader(int zoneIndex, const TTextLookup& text) {
  // The header number is one-based, so zone index 2 is shown as "Zone 3".
  return LookupText(text, {"G_ColHdr_Zone", "Zone"}) + " " + std::to_string(zoneIndex + 1);
}

std::vector<std::string> ZoneRowHeaders(bool bySpacing, const TTextLookup& text) {
  const TKeyedText sidelaps =
      bySpacing ? TKeyedText{"G_RowHdr_SidelapSpacing", "Sidelap Spacing"}
                : TKeyedText{"G_RowHdr_NumSidelaps", "Sidelap Connectors per Span"};
  return {LookupText(text, {"G_RowHdr_ZoneLength", "Length L"}),
          LookupText(text, {"G_RowHdr_DiaphragmShear", "Diaphragm Shear Q"}),
          LookupText(text, {"G_RowHdr_NetUplift", "Net Uplift T"}),
          LookupText(text, {"G_RowHdr_DeckThickness", "Deck Thickness"}),
          LookupText(text, {"G_RowHdr_Pattern", "Fastener Pattern"}),
          LookupText(text, {"G_RowHdr_FrameFastener", "Frame Fastener"}),
          LookupText(text, {"G_RowHdr_SidelapConnector", "Sidelap Connector"}),
          LookupText(text, sidelaps),
          LookupText(text, {"G_RowHdr_DesignShear", "Design Shear Strength"}),
          LookupText(text, {"G_RowHdr_DesignUplift", "Design Uplift Strength"}),
          LookupText(text, {"G_RowHdr_CostIndex", "Cost Index / Share"}),
          LookupText(text, {"G_RowHdr_TotalCosts", "Total Costs"})};
}

std::pair<std::string, std::string> SplitNoSolutionText(const std::string& text) {
  // The search for a blank starts at the middle, so the first part holds at least half the text.
  // For "Not designed yet" (16 characters) the search starts at index 8 and finds the blank at 12,
  // giving "Not designed " and "yet".
  const std::size_t blank = text.find(' ', text.size() / 2);
  if (blank == std::string::npos) return {text, ""};
  return {text.substr(0, blank + 1), text.substr(blank + 1)};
}

std::string ZoneWithoutSolutionText(bool runFoundNone, const TTextLookup& text) {
  return runFoundNone
             ? LookupText(text, {"G_Lb_NoSolution", "No admissible solution found for this zone"})
             : LookupText(text, {"G_Lb_NotDesigned", "Not designed yet"});
}

TZoneColumnTexts ZoneColumn(const TDiaProject& project, const TZone& zone, bool imperial,
                            const TTextLookup& text, bool runFoundNone) {
  const TDisplayUnits units(imperial);
  TZoneColumnTexts column;
  // The length and load rows are filled for every zone, with or without a solution.
  column.Length = units.ZoneLength().Format(zone.Length());
  column.Shear = units.Shear().Format(zone.DesignShearLoad());
  column.Uplift = units.Uplift().Format(zone.NetUplift());
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  column.Fix[0] = zone.FixDeckThickness();
  column.Fix[1] = zone.FixPattern();
  column.Fix[2] = zone.FixFrameFastener();
  column.Fix[3] = zone.FixSidelapFastener();
  // The fifth fix flag follows the sidelap definition: the spacing fix when sidelaps are by
  // spacing, else the count fix.
  column.Fix[4] = bySpacing ? zone.FixSidelapSpacing() : zone.FixSidelapCount();
  column.HasSolution = zone.HasSolution();
  // The message is split across the FrameFastener and SidelapConnector texts. All other
  // configuration, strength and cost texts stay empty, and no colouring flag is set.
  if (!zone.HasSolution()) {
    std::tie(column.FrameFastener, column.SidelapConnector) =
        SplitNoSolutionText(ZoneWithoutSolutionText(runFoundNone, text));
    return column;
  }
  FillConfiguration(project, zone, imperial, column);
  return column;
}

TZoneSummaryHeaders ZoneSummaryHeaders(bool imperial, const TTextLookup& text) {
  const TDisplayUnits units(imperial);
  // Wraps a quantity's plain unit label as " [plf]", appended to the shear and uplift headers.
  auto bracketed = [](const TDisplayQuantity& q) { return " [" + q.PlainLabel() + "]"; };
  TZoneSummaryHeaders h;
  h.Zone = LookupText(text, {"R_Zone", "Zone"});
  h.Configuration = LookupText(text, {"R_Configuration", "Configuration"});
  h.Shear = LookupText(text, {"R_SummaryShear", "Shear"}) + bracketed(units.Shear());
  h.Uplift = LookupText(text, {"R_SummaryUplift", "Uplift"}) + bracketed(units.Uplift());
  h.ShearLoad = "Q";
  h.UpliftLoad = "T";
  h.Strength = LookupText(text, {"R_SummaryStrength", "Design strength"});
  h.Utilization = LookupText(text, {"R_Utilization", "Utilization"});
  h.Cost = LookupText(text, {"R_TotalCost", "Total cost"});
  h.Result = LookupText(text, {"R_CalcResult", "Result"});
  return h;
}

TZoneSummaryRow ZoneSummaryRow(const TDiaProject& project, int areaIndex, int zoneIndex,
                               bool imperial, const TTextLookup& text) {
  const TZone& zone = project.Deck().Areas(areaIndex).Zones(zoneIndex);
  const TDisplayUnits units(imperial);
  TZoneSummaryRow row;
  row.Mark = ZoneMark(areaIndex, zoneIndex);
  row.Shear = units.Shear().Format(zone.DesignShearLoad(), false);
  row.Uplift = units.Uplift().Format(zone.NetUplift(), false);
  row.HasSolution = zone.HasSolution();
  // A zone with a solution but no stored result is reported like a zone without a solution: it
  // gets the "No results" text and no configuration.
  const TDiaDesignResultSDI* result = zone.HasSolution() ? zone.DesignResult() : nullptr;
  row.Verdict = DesignVerdict(result);
  if (!row.HasSolution || !result) {
    row.VerdictText = LookupText(text, {"R_NoResults", "No results"});
    return row;
  }
  row.VerdictText = VerdictReportText(row.Verdict, text);
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  // Builds the sidelap entry like EdgeFasteningText does: the zone's stored spacing or count fills
  // the first "%1" of the looked-up pattern.
  std::string sidelaps = bySpacing ? LookupText(text, {"R_SidelapsSpacedValue", "%1 spacing"})
                                   : LookupText(text, {"R_SidelapsPerSpanValue", "%1 per span"});
  const std::string value = bySpacing ? units.SidelapSpacing().Format(zone.SidelapSpacing())
                                      : SidelapCountText(zone.SidelapsPerSpan());
  if (const std::size_t at = sidelaps.find("%1"); at != std::string::npos) {
    sidelaps.replace(at, 2, value);
  }
  row.Configuration = {GaugeText(zone.DeckThickness()), PatternName(zone.Pattern(), imperial),
                       FastenerName(zone.FrameFastener()), FastenerName(zone.SidelapFastener()),
                       sidelaps};
  // As in the grid, a failed setting check keeps the configuration and verdict text, but shows "-"
  // for strengths, utilizations and cost.
  if (FailureReasons(*result).SettingFailure()) {
    row.DesignShear = row.DesignUplift = row.ShearUtilization = row.UpliftUtilization = row.Cost =
        "-";
    return row;
  }
  row.DesignShear = units.Shear().Format(result->DesignShear, false);
  row.DesignUplift = units.Uplift().Format(result->DesignUplift, false);
  row.ShearUtilization = UtilizationText(ShearUtilization(*result));
  row.UpliftUtilization = UtilizationText(UpliftUtilization(*result));
  row.Cost = CostText(zone.TotalCost());
  return row;
}

std::vector<std::string> SolutionHeaders(bool bySpacing, bool imperial, const TTextLookup& text) {
  const TDisplayUnits units(imperial);
  auto bracketed = [](const TDisplayQuantity& q) { return " [" + q.PlainLabel() + "]"; };
  // These headers are looked up directly, with no English fallback. Only the total costs header
  // goes through LookupText with a default text.
  return {text("G_ChSolutionDlg_ColHdr_DeckThickness"),
          text("G_ChSolutionDlg_ColHdr_Pattern"),
          text("G_ChSolutionDlg_ColHdr_FrameFastener"),
          text("G_ChSolutionDlg_ColHdr_SidelapConnector"),
          bySpacing
              ? text("G_ChSolutionDlg_ColHdr_SidelapSpacing") + bracketed(units.SidelapSpacing())
              : text("G_ChSolutionDlg_ColHdr_SidelapConnPerSp"),
          text("G_ChSolutionDlg_ColHdr_DesignShear") + bracketed(units.Shear()),
          text("G_ChSolutionDlg_ColHdr_DesignUplift") + bracketed(units.Uplift()),
          text("G_ChSolutionDlg_ColHdr_UtilQ"),
          text("G_ChSolutionDlg_ColHdr_UtilT"),
          text("G_ChSolutionDlg_ColHdr_CostIndex"),
          LookupText(text, {"G_ChSolutionDlg_ColHdr_TotalCosts", "Total Costs"})};
}

std::vector<TSolutionRow> SolutionRows(const TZone& zone, bool bySpacing, bool imperial) {
  std::vector<TSolutionRow> rows;
  const TDiaSolutions* solutions = zone.OtherSolutions();
  if (!solutions) return rows;
  const TDisplayUnits units(imperial);
  TDisplayQuantity spacing = units.SidelapSpacing();
  // Imperial sidelap spacings get three decimals in this dialog, unlike the grid, which uses the
  // quantity's own decimals.
  if (imperial) spacing.Decimals = 3;
  const TDiaSolution* best = zone.BestSolution();
  for (int i = 0; i < solutions->Count(); ++i) {
    const TDiaSolution& s = *solutions->Items(i);
    TSolutionRow row;
    row.DeckThickness = GaugeText(s.DeckThickness);
    row.Pattern = PatternName(s.Pattern, imperial);
    row.FrameFastener = FastenerName(s.FrameFastener);
    row.SidelapConnector = FastenerName(s.SidelapFastener);
    row.Sidelaps =
        bySpacing ? spacing.Format(s.SidelapSpacing, false) : SidelapCountText(s.SidelapsPerSpan);
    // A candidate without a result leaves its strength and utilization cells empty, while its cost
    // cells are still filled.
    if (s.Result) {
      row.DesignShear = units.Shear().Format(s.Result->DesignShear, false);
      row.DesignUplift = units.Uplift().Format(s.Result->DesignUplift, false);
      row.UtilQ = SolutionUtilizationText(ShearUtilization(*s.Result));
      row.UtilT = SolutionUtilizationText(UpliftUtilization(*s.Result));
    }
    // The index is relative to the best solution's cost. For example, 1320 over a best cost of
    // 1200 gives "1.10"; without a best solution, -1 is passed and shown as "-1.00".
    row.CostIndex = CostIndexText(best ? s.TotalCost / best->TotalCost : -1);
    // Total cost here is a plain two-decimal number, not the currency form that CostText uses in
    // the grid.
    row.TotalCost = FormatNumber(s.TotalCost, 2);
    rows.push_back(row);
  }
  return rows;
}

TDeflectionTexts DeflectionTexts(const TArea& area, bool imperial) {
  const TDisplayUnits units(imperial);
  const TDisplayQuantity deflection = units.Deflection();
  TDeflectionTexts texts;
  texts.ChordArea = units.ChordArea().Format(area.ChordArea(), false);
  texts.WindLoad = units.Shear().Format(area.WindLineLoad(), false);
  texts.SeismicLoad = units.Shear().Format(area.SeismicLineLoad(), false);
  texts.MomentOfInertia = units.Inertia().Format(area.MomentOfInertia());
  // false selects the wind case and true the seismic case. Each total adds the flexural (flange)
  // and web parts of the same load.
  const double flangeWind = area.FlexuralDeflection(false);
  const double flangeSeismic = area.FlexuralDeflection(true);
  const double webWind = area.WebDeflection(false);
  const double webSeismic = area.WebDeflection(true);
  texts.FlangeWind = deflection.Format(flangeWind);
  texts.FlangeSeismic = deflection.Format(flangeSeismic);
  texts.WebWind = deflection.Format(webWind);
  texts.WebSeismic = deflection.Format(webSeismic);
  texts.TotalWind = deflection.Format(TotalOr(flangeWind, webWind));
  texts.TotalSeismic = deflection.Format(TotalOr(flangeSeismic, webSeismic));
  return texts;
}

void SetDeflectionInputs(TArea& area, double chordArea, double windLoad, double seismicLoad,
                         bool imperial) {
  const TDisplayUnits units(imperial);
  // Each value typed in the display unit is converted to the model's US units before it is stored.
  area.SetChordArea(units.ChordArea().ToModel(chordArea));
  area.SetWindLineLoad(units.Shear().ToModel(windLoad));
  area.SetSeismicLineLoad(units.Shear().ToModel(seismicLoad));
}

namespace {

TDisplayQuantity DeflectionInputQuantity(TDeflectionInput input, bool imperial) {
  const TDisplayUnits units(imperial);
  // Only the chord area has its own quantity; both line loads share the shear quantity, which
  // covers the unit, label and decimals.
  return input == TDeflectionInput::ChordArea ? units.ChordArea() : units.Shear();
}

}  // namespace

double LimitDeflectionInput(TDeflectionInput input, double value, bool imperial) {
  const TDisplayQuantity q = DeflectionInputQuantity(input, imperial);
  // The upper bounds are fixed in US units (100 in.² and 100000 plf), converted to the display
  // unit and rounded to one decimal, so the metric bound matches what the editor shows.
  const double most = q.ToDisplay(input == TDeflectionInput::ChordArea ? 100.0 : 100000.0);
  // Negative, zero and NaN inputs all become 0, because the comparison is false for NaN.
  if (!(value > 0)) return 0;
  return std::min(value, std::round(most * 10) / 10);
}

double SetDeflectionInput(TArea& area, TDeflectionInput input, double value, bool imperial) {
  const double kept = LimitDeflectionInput(input, value, imperial);
  // The limited display value is converted to US units for the model. The display value itself is
  // returned so the editor can show what was kept.
  const double model = DeflectionInputQuantity(input, imperial).ToModel(kept);
  switch (input) {
    case TDeflectionInput::ChordArea:
      area.SetChordArea(model);
      break;
    case TDeflectionInput::WindLoad:
      area.SetWindLineLoad(model);
      break;
    case TDeflectionInput::SeismicLoad:
      area.SetSeismicLineLoad(model);
      break;
  }
  return kept;
}

std::string DeflectionInputUnit(TDeflectionInput input, bool imperial) {
  return DeflectionInputQuantity(input, imperial).PlainLabel();
}

int DeflectionInputDecimals(TDeflectionInput input, bool imperial) {
  return DeflectionInputQuantity(input, imperial).Decimals;
}

int AppliedSolutionRow(const TZone& zone) {
  const TDiaSolutions* solutions = zone.OtherSolutions();
  // Without a candidate list, or for a zone with no solution, no row is marked.
  if (!solutions || !zone.HasSolution()) return -1;
  for (int i = 0; i < solutions->Count(); ++i) {
    const TDiaSolution& s = *solutions->Items(i);
    // The first candidate matching field by field wins. The cost is compared with exact floating
    // equality; sidelaps are compared by count per span only, not by spacing.
    if (s.DeckThickness == zone.DeckThickness() && s.Pattern == zone.Pattern() &&
        s.FrameFastener == zone.FrameFastener() && s.SidelapFastener == zone.SidelapFastener() &&
        s.SidelapsPerSpan == zone.SidelapsPerSpan() && s.TotalCost == zone.TotalCost()) {
      return i;
    }
  }
  return -1;
}

}  // namespace vzdia
