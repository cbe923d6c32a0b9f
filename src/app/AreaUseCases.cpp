/*
 * Carries the area page's edits into the model: most setters limit the typed display value,
 * convert it to the model unit, store it and return what the editor then shows. Edits that change
 * a zone's configuration end in RecalculateZone, which computes the design result, prices the zone
 * and re-prices its best and other solutions with one estimator prepared from the project. Edits
 * that move length between zones, and the zone commands, run that for every zone of the area
 * through RecalculateArea. The Can functions give the commands' enabled state, and the Choices
 * functions build drop-down lists from the product catalog for the Choose functions to store.
 */
#include "app/AreaUseCases.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "app/CatalogTexts.h"
#include "app/DisplayUnits.h"
#include "app/EditorLimits.h"
#include "app/OptimizationRun.h"
#include "app/OptimizerCandidates.h"
#include "app/ResultTexts.h"
#include "engine/DesignCalc.h"

namespace vzdia {

namespace {

// An area with no deck counts as steel deck, so catalog lookups and the deflection check still get
// a construction.
TDeckConstruction ConstructionOf(const TArea& area) {
  return area.Deck() ? area.Deck()->Construction() : dcSteelDeck;
}

// True when sidelaps are defined by spacing rather than by a count per span; pricing, the grid's
// Sidelaps row and its restriction all switch on it.
bool BySpacing(const TDiaProject& project) {
  return project.DesignSettings().SidelapsBySpacing();
}

// A solution's configuration put into the zone's design input and priced with the zone's result.
double PriceSolution(const TDiaProject& project, const TZone& zone, const TDiaSolution& solution,
                     TDiaDesignInput& input, TRSMeansCostEstimator& estimator) {
  // Only these configuration fields of the caller's input are overwritten; the rest stays as the
  // zone built it, so one input can be reused for every solution.
  input.Thickness = solution.DeckThickness;
  input.Pattern = solution.Pattern;
  input.FrameFastener = solution.FrameFastener;
  input.SidelapFastener = solution.SidelapFastener;
  // A spacing of 0 or less (possible only in a file) would price infinitely many connectors;
  // the solution's count stands in for it.
  const bool bySpacing = BySpacing(project) && solution.SidelapSpacing > 0;
  // By spacing, the count per span is SupportSpacing * 12 divided by the spacing: 6 and 18 give 72
  // / 18 = 4.
  input.SidelapsPerSpan = bySpacing ? zone.Area()->SupportSpacing() * 12 / solution.SidelapSpacing
                                    : solution.SidelapsPerSpan;
  // Priced against the zone's own design result, not one calculated for this solution.
  return estimator.Estimate(input, zone.DesignResult());
}

void RepriceBestSolution(const TDiaProject& project, TZone& zone, TDiaDesignInput& input,
                         TRSMeansCostEstimator& estimator) {
  const TDiaSolution* best = zone.BestSolution();
  // Nothing to re-price without a best solution.
  if (!best) return;
  // The best solution is replaced by a re-priced clone rather than changed in place; the price is
  // computed from best before SetBestSolution takes the clone.
  auto repriced = best->Clone();
  repriced->TotalCost = PriceSolution(project, zone, *best, input, estimator);
  zone.SetBestSolution(std::move(repriced));
}

// The kept solutions are priced for the zone's present area as well (its length may have
// changed), so that choosing one does not bring back the price of an old length.
void RepriceOtherSolutions(const TDiaProject& project, const TZone& zone, TDiaDesignInput& input,
                           TRSMeansCostEstimator& estimator) {
  const TDiaSolutions* solutions = zone.OtherSolutions();
  if (!solutions) return;
  for (int i = 0; i < solutions->Count(); ++i) {
    // Entries are priced in place; the list is reached through a const zone, but its items are
    // writable.
    TDiaSolution& solution = *solutions->Items(i);
    // An entry whose catalog records a file named but the catalog lacks cannot be priced.
    if (!solution.Pattern || !solution.FrameFastener || !solution.SidelapFastener) continue;
    solution.TotalCost = PriceSolution(project, zone, solution, input, estimator);
  }
}

}  // namespace

// Only zones that already have a solution are recalculated; others keep their stored results.
void RecalculateZone(TDiaProject& project, TZone& zone, const IDesignData& data) {
  if (!zone.HasSolution()) return;
  TRSMeansCostEstimator estimator;
  // The estimator gets the project's cost data, then this zone's area as its area factor, so every
  // price below is for this zone's size.
  PrepareEstimator(project, data, estimator);
  TDiaDesignCalcSDI calc(data.Correlation(), data.ScopeChecker());
  estimator.AreaFactor = ZoneArea(zone);
  // The update scope groups all of the zone's changes below into one update.
  TBxUpdateScope update(zone);
  const auto input = zone.CreateDesignInput();
  // The design result is stored before the estimate because Estimate reads it back from the zone.
  zone.SetDesignResult(calc.CalculateSDI(input.get()));
  // The zone's own cost is taken first: the two re-pricing calls below overwrite the configuration
  // fields of this same input.
  zone.SetTotalCost(estimator.Estimate(*input, zone.DesignResult()));
  RepriceBestSolution(project, zone, *input, estimator);
  RepriceOtherSolutions(project, zone, *input, estimator);
}

void RecalculateArea(TDiaProject& project, TArea& area, const IDesignData& data) {
  // Zones are recalculated in index order; RecalculateZone skips those without a solution.
  for (int i = 0; i < area.ZoneCount(); ++i) RecalculateZone(project, area.Zones(i), data);
}

double SetAreaSide(TArea& area, TAreaSide side, double displayValue, bool imperial) {
  const bool isLength = side == TAreaSide::Length;
  // zonesAlong is true when the edited side is the one the zones lie along: length with
  // zoAlongLength, or width with any other orientation.
  const bool zonesAlong = (area.ZoneOrientation() == zoAlongLength) == isLength;
  // The limit takes the zone count and orientation, so the minimum can grow with the number of
  // zones along this side.
  const double shown = LimitAreaSide(displayValue, imperial, area.ZoneCount(), zonesAlong);
  const double feet = TDisplayUnits(imperial).PlanLength().ToModel(shown);
  // A value equal in model units to the stored one stores nothing, so the zones keep their
  // lengths.
  if (feet == (isLength ? area.Length() : area.Width())) return shown;
  // In SI units only the side is stored; no zone length is set here.
  if (!imperial) {
    isLength ? area.SetLength(feet) : area.SetWidth(feet);
    return shown;
  }
  // In imperial units the side and the zone lengths change inside one update scope.
  TBxUpdateScope update(area);
  isLength ? area.SetLength(feet) : area.SetWidth(feet);
  if (zonesAlong) {
    const std::vector<double> lengths = SplitEvenly(feet, area.ZoneCount());
    // Only the first ZoneCount - 1 zones get their share from SplitEvenly; the last zone and the
    // last entry of lengths are left alone, and with one zone nothing is set.
    for (int i = 0; i + 1 < area.ZoneCount(); ++i) area.Zones(i).SetLength(lengths[i]);
  }
  return shown;
}

double SetSidelapRange(TArea& area, TRangeField field, double displayValue, bool imperial,
                       bool bySpacing) {
  if (!bySpacing) {
    // The count is stored and returned as a whole number; the unit system plays no part.
    const std::int32_t count = LimitSidelapCount(displayValue);
    if (field == TRangeField::From) area.SetSidelapsFrom(count);
    if (field == TRangeField::To) area.SetSidelapsTo(count);
    if (field == TRangeField::Increment) area.SetSidelapsIncrement(count);
    return count;
  }
  // Spacing is limited in the display unit first, then converted, so the editor shows the limited
  // display value rather than a converted-back one.
  const double shown = LimitSidelapRangeSpacing(displayValue, imperial);
  const double inches = TDisplayUnits(imperial).SidelapSpacing().ToModel(shown);
  if (field == TRangeField::From) area.SetSidelapSpacingFrom(inches);
  if (field == TRangeField::To) area.SetSidelapSpacingTo(inches);
  if (field == TRangeField::Increment) area.SetSidelapSpacingIncrement(inches);
  return shown;
}

double SetSupportSpacing(TArea& area, double displayValue, bool imperial) {
  const double shown = LimitSupportSpacing(displayValue, imperial);
  area.SetSupportSpacing(TDisplayUnits(imperial).SupportSpacing().ToModel(shown));
  return shown;
}

double SetSupportThickness(TArea& area, double displayValue, bool imperial) {
  const double shown = LimitSupportThickness(displayValue, imperial);
  area.SetSupportThickness(TDisplayUnits(imperial).Thickness().ToModel(shown));
  return shown;
}

void ChooseZoneOrientation(TArea& area, int index) {
  // An index outside 0 to kMaxZoneOrientation leaves the orientation as it was; the index is cast
  // straight to the enum, so the list order must match its values.
  if (index >= 0 && index <= kMaxZoneOrientation)
    area.SetZoneOrientation(static_cast<TZoneOrientation>(index));
}

void ChooseSupportType(TArea& area, int index) {
  if (index >= 0 && index <= kMaxSupportType) area.SetSupportType(static_cast<TSupportType>(index));
}

void ChoosePanelType(TArea& area, int index) {
  if (index >= 0 && index <= kMaxPanelType) area.SetPanelType(static_cast<TPanelType>(index));
}

void ChoosePanelWidth(TArea& area, const std::vector<double>& widths, int index) {
  // Unlike the other choices, an index outside the list does write: it stores width 0.
  area.SetPanelWidth(index >= 0 && index < static_cast<int>(widths.size()) ? widths[index] : 0);
}

void SetAreaDeckPanel(TArea& area, const TDeckPanel* panel, const IDesignData& data) {
  // The panel is stored first; construction value 1 resets the moment table, any other
  // construction loads the moments for the panel's ID, and a null panel leaves the table as it is.
  area.SetDeckPanel(panel);
  if (ConstructionOf(area) == 1) {
    area.PanelMoments().ResetDefaults();
  } else if (panel) {
    data.LoadPanelMoments(panel->ID, area.PanelMoments());
  }
}

bool SetPanelMoment(TArea& area, int gauge, double displayValue, bool imperial) {
  // The check is on the display value before conversion; a refused moment leaves the table
  // unchanged.
  if (!IsValidPanelMoment(displayValue)) return false;
  area.PanelMoments().SetMoment(gauge, TDisplayUnits(imperial).PanelMoment().ToModel(displayValue));
  return true;
}

std::vector<double> PanelWidthChoices(const IProductCatalog& catalog, const TArea& area) {
  std::vector<double> widths;
  if (!area.DeckPanel()) return widths;
  for (const TFastenerPattern* pattern :
       catalog.GetPatterns(ConstructionOf(area), area.DeckPanel()->ID)) {
    // Each width is kept once, in the order of its first pattern, by exact comparison.
    if (std::find(widths.begin(), widths.end(), pattern->PanelWidth) == widths.end()) {
      widths.push_back(pattern->PanelWidth);
    }
  }
  return widths;
}

bool IsZoneCellEditable(const TDiaProject& project, const TZone& zone, TZoneRow row) {
  switch (row) {
    case TZoneRow::Length:
    case TZoneRow::Shear:
      return true;
    case TZoneRow::Uplift:
      // Uplift reads the project's deck construction, not the zone's area.
      return project.Deck().Construction() == dcSteelDeck;
    case TZoneRow::DeckThickness:
      // Rows 5 to 8 are editable only while their restriction is set.
      return zone.FixDeckThickness();
    case TZoneRow::Pattern:
      return zone.FixPattern();
    case TZoneRow::FrameFastener:
      return zone.FixFrameFastener();
    case TZoneRow::SidelapConnector:
      return zone.FixSidelapFastener();
    case TZoneRow::Sidelaps:
      // The Sidelaps row follows the spacing or the count restriction, by the project's sidelap
      // definition.
      return BySpacing(project) ? zone.FixSidelapSpacing() : zone.FixSidelapCount();
    case TZoneRow::DesignShear:
    case TZoneRow::DesignUplift:
    case TZoneRow::CostIndex:
    case TZoneRow::TotalCost:
      return false;  // results
  }
  // Reached only for a value outside the enum's named rows.
  return false;
}

double EditZoneCell(TDiaProject& project, TZone& zone, TZoneRow row, double displayValue,
                    bool imperial, const IDesignData& data) {
  const TDisplayUnits units(imperial);
  double shown = displayValue;
  switch (row) {
    case TZoneRow::Length:
      // A length that would leave this zone or its neighbour without length throws
      // invalid_argument with the message, before anything is stored.
      if (const std::string refusal = ZoneLengthRefusal(zone, displayValue, imperial, KeyAsText);
          !refusal.empty()) {
        throw std::invalid_argument(refusal);
      }
      zone.SetLength(units.PlanLength().ToModel(displayValue));
      // The returned value is the stored length converted back, so it can differ from the typed
      // one by rounding.
      shown = units.PlanLength().ToDisplay(zone.Length());
      // The area gives or takes the difference from a neighbour, whose cost changes with it.
      if (zone.Area()) {
        RecalculateArea(project, *zone.Area(), data);
        return shown;
      }
      break;
    case TZoneRow::Shear: {
      // Shear is limited in model units, by the deck construction, and shown converted back.
      const double plf =
          LimitDesignShearLoad(units.Shear().ToModel(displayValue), project.Deck().Construction());
      zone.SetDesignShearLoad(plf);
      shown = units.Shear().ToDisplay(plf);
      break;
    }
    case TZoneRow::Uplift: {
      const double psf = LimitNetUplift(units.Uplift().ToModel(displayValue));
      zone.SetNetUplift(psf);
      shown = units.Uplift().ToDisplay(psf);
      break;
    }
    case TZoneRow::Sidelaps:
      if (BySpacing(project)) {
        // The spacing is limited in the display unit before conversion; a count is limited to a
        // whole number and stored as std::int32_t.
        shown = LimitZoneSidelapSpacing(displayValue, imperial);
        zone.SetSidelapSpacing(units.SidelapSpacing().ToModel(shown));
      } else {
        shown = LimitSidelapCount(displayValue);
        zone.SetSidelapsPerSpan(static_cast<std::int32_t>(shown));
      }
      break;
    default:
      // Other rows store nothing and skip the recalculation; the typed value comes back unchanged.
      return displayValue;
  }
  RecalculateZone(project, zone, data);
  return shown;
}

std::string ZoneLengthRefusal(const TZone& zone, double displayValue, bool imperial,
                              const TTextLookup& text) {
  const TDisplayQuantity length = TDisplayUnits(imperial).PlanLength();
  // shortest is half of the last shown decimal: with 2 decimals, 0.5 * 10^-2 = 0.005.
  const double shortest = 0.5 * std::pow(10.0, -length.Decimals);
  const TArea* area = zone.Area();
  const int index = area ? area->IndexOfZone(&zone) : -1;
  // fill looks up the keyed text and replaces the first %1, %2 and %3 with the zone number, the
  // typed length with its unit, and the other zone's number; a mark the text lacks is skipped.
  auto fill = [&](TKeyedText keyed, int other) {
    std::string message = LookupText(text, keyed);
    const std::pair<const char*, std::string> parts[] = {
        {"%1", std::to_string(index + 1)},
        {"%2", FormatFixed(displayValue, length.Decimals) + " " + length.PlainLabel()},
        {"%3", std::to_string(other + 1)}};
    for (const auto& [mark, value] : parts) {
      const std::size_t at = message.find(mark);
      if (at != std::string::npos) message.replace(at, std::string(mark).size(), value);
    }
    return message;
  };
  // Written as a negated >= so that NaN is refused too.
  if (!(displayValue >= shortest)) {
    return fill({"G_Msg_ZoneLengthZero", "Zone %1 needs a length greater than 0."}, index);
  }
  // With no area, a single zone or a zone not found in its area, only the zero check applies.
  if (!area || area->ZoneCount() < 2 || index < 0) return {};
  // The neighbour is the next zone, or the previous one for the last zone.
  const int other = index == area->ZoneCount() - 1 ? index - 1 : index + 1;
  // left is what the pair's combined length, in display units, leaves for the neighbour: zones of
  // 10 and 5 with 2 decimals and a typed 14.999 leave 0.001, below 0.005, so it is refused.
  const double left = length.ToDisplay(area->Zones(other).Length() + zone.Length()) - displayValue;
  if (left >= shortest) return {};
  return fill({"G_Msg_ZoneLengthEmptiesZone",
               "Zone %1 cannot be %2 long: zone %3 of the area would have no length left."},
              other);
}

std::string ZoneCellLimitNote(const TDiaProject& project, TZoneRow row, double typed, double stored,
                              bool imperial, const TTextLookup& text) {
  const TDisplayUnits units(imperial);
  // count is true for the Sidelaps row by count; it is then shown with 0 decimals and no unit.
  const bool count = row == TZoneRow::Sidelaps && !BySpacing(project);
  TDisplayQuantity quantity = units.Shear();
  if (row == TZoneRow::Uplift) quantity = units.Uplift();
  if (row == TZoneRow::Sidelaps) quantity = units.SidelapSpacing();
  // Shear's quantity is the default; any row but Shear, Uplift and Sidelaps gives no note.
  if (row != TZoneRow::Shear && row != TZoneRow::Uplift && row != TZoneRow::Sidelaps) return {};
  const int decimals = count ? 0 : quantity.Decimals;
  // Typed and stored are compared at the shown precision, so 12.004 typed and 12.00 stored give no
  // note.
  if (RoundTo(typed, decimals) == RoundTo(stored, decimals)) return {};
  const std::vector<std::string> headers = ZoneRowHeaders(BySpacing(project), text);
  // The headers have no spacer row (row 4).
  const int header =
      static_cast<int>(row) <= 3 ? static_cast<int>(row) - 1 : static_cast<int>(row) - 2;
  const std::string what = headers.at(static_cast<std::size_t>(header));
  std::string limit = FormatFixed(stored, decimals);
  if (!count) limit += " " + quantity.PlainLabel();
  const bool catalog = row == TZoneRow::Shear || row == TZoneRow::Uplift;
  // Below the stored value means the least was applied; above it means the catalog's most for
  // shear and uplift, and the plain most for sidelaps.
  const TLimitReason reason = typed < stored ? TLimitReason::Least
                              : catalog      ? TLimitReason::CatalogMost
                                             : TLimitReason::Most;
  return LimitNote(what, limit, reason, text);
}

std::vector<int> GaugeChoices(TDeckConstruction construction) {
  // Concrete-filled deck has its own gauge list; every other construction uses the panel-moment
  // gauges.
  if (construction == dcConcreteFilled) return {16, 18, 20, 22, 24, 26, 28};
  return {kPanelMomentGauges.begin(), kPanelMomentGauges.end()};
}

std::vector<const TFastenerPattern*> PatternChoices(const IProductCatalog& catalog,
                                                    const TArea& area) {
  std::vector<const TFastenerPattern*> choices;
  if (!area.DeckPanel()) return choices;
  for (const TFastenerPattern* pattern :
       catalog.GetPatterns(ConstructionOf(area), area.DeckPanel()->ID)) {
    // Only patterns whose width equals the area's panel width exactly are offered.
    if (pattern->PanelWidth == area.PanelWidth()) choices.push_back(pattern);
  }
  return choices;
}

std::vector<const TFrameFastener*> FrameFastenerChoices(const IProductCatalog& catalog,
                                                        const TArea& area) {
  return catalog.GetFrameFastenersFor(area.DeckPanel(), area.SupportThickness());
}

std::vector<const TSidelapFastener*> SidelapConnectorChoices(const IProductCatalog& catalog,
                                                             const TArea& area) {
  return SidelapConnectorsFor(catalog, area.PanelType());
}

void ChooseGauge(TDiaProject& project, TZone& zone, int gauge, const IDesignData& data) {
  zone.SetDeckThicknessByGauge(gauge);
  RecalculateZone(project, zone, data);
}

void ChoosePattern(TDiaProject& project, TZone& zone, const TFastenerPattern* pattern,
                   const IDesignData& data) {
  zone.SetPattern(pattern);
  RecalculateZone(project, zone, data);
}

void ChooseFrameFastener(TDiaProject& project, TZone& zone, const TFrameFastener* fastener,
                         const IDesignData& data) {
  zone.SetFrameFastener(fastener);
  RecalculateZone(project, zone, data);
}

void ChooseSidelapConnector(TDiaProject& project, TZone& zone, const TSidelapFastener* fastener,
                            const IDesignData& data) {
  zone.SetSidelapFastener(fastener);
  RecalculateZone(project, zone, data);
}

bool SetRestriction(const TDiaProject& project, TZone& zone, TZoneRow row, bool value) {
  // Without a solution no restriction changes and the click is refused.
  if (!zone.HasSolution()) return false;
  switch (row) {
    case TZoneRow::DeckThickness:
      zone.SetFixDeckThickness(value);
      return true;
    case TZoneRow::Pattern:
      zone.SetFixPattern(value);
      return true;
    case TZoneRow::FrameFastener:
      zone.SetFixFrameFastener(value);
      return true;
    case TZoneRow::SidelapConnector:
      zone.SetFixSidelapFastener(value);
      return true;
    case TZoneRow::Sidelaps:
      // Only the flag of the current sidelap definition changes; the other keeps its value.
      BySpacing(project) ? zone.SetFixSidelapSpacing(value) : zone.SetFixSidelapCount(value);
      return true;
    default:
      return false;
  }
}

bool CanSplitZone(const TArea& area, int zoneIndex) {
  // A split needs room for another zone, a valid index and a zone at least 0.02 long in model
  // units.
  return area.ZoneCount() < TArea::kMaxZones && zoneIndex >= 0 && zoneIndex < area.ZoneCount() &&
         area.Zones(zoneIndex).Length() >= 0.02;
}

bool CanDeleteZone(const TArea& area) {
  return area.ZoneCount() > 1;
}

bool CanCopyRestrictions(const TArea& area, int zoneIndex) {
  return zoneIndex >= 0 && zoneIndex < area.ZoneCount() && area.Zones(zoneIndex).HasRestrictions();
}

void SplitZone(TDiaProject& project, TArea& area, int zoneIndex, const IDesignData& data) {
  // Each command rechecks its Can function, so a call while disabled does nothing.
  if (!CanSplitZone(area, zoneIndex)) return;
  area.SplitZone(zoneIndex);
  RecalculateArea(project, area, data);
}

void DeleteZone(TDiaProject& project, TArea& area, int zoneIndex, const IDesignData& data) {
  // The last remaining zone is never deleted, and a bad index is ignored.
  if (!CanDeleteZone(area) || zoneIndex < 0 || zoneIndex >= area.ZoneCount()) return;
  area.DeleteZone(zoneIndex);
  RecalculateArea(project, area, data);
}

void CopyRestrictions(TDiaProject& project, TArea& area, int zoneIndex, const IDesignData& data) {
  if (!CanCopyRestrictions(area, zoneIndex)) return;
  area.CopyRestrictions(zoneIndex);
  RecalculateArea(project, area, data);
}

bool CanChooseSolution(const TZone& zone) {
  return zone.HasSolution();
}

bool CanResetSolution(const TZone& zone) {
  // Reset is offered only when a best solution exists and another configuration is applied.
  return zone.HasSolution() && zone.BestSolution() && !zone.IsBestSolutionApplied();
}

void ChooseSolution(TZone& zone, int index) {
  const TDiaSolutions* solutions = zone.OtherSolutions();
  // Without a list every index is out of bounds; with one, checking the index is left to Items.
  if (!solutions) throw EIndexOutOfBounds("Index out of bounds");
  zone.ApplySolution(solutions->Items(index));
}

void ResetToBestSolution(TZone& zone) {
  // Applies the stored best solution; without one nothing changes.
  if (zone.BestSolution()) zone.ApplySolution(zone.BestSolution());
}

bool CanCalculateDeflection(const TArea& area) {
  // Needs construction value 0, at least one zone, and a solution in every zone.
  if (ConstructionOf(area) != 0 || area.ZoneCount() == 0) return false;
  for (int i = 0; i < area.ZoneCount(); ++i) {
    if (!area.Zones(i).HasSolution()) return false;
  }
  return true;
}

}  // namespace vzdia
