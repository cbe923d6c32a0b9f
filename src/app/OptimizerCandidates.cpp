/*
 * Fills the optimizer's candidate lists for one zone from the area's settings, the catalog and the
 * zone's restrictions. BuildCandidates first finds the fixed restrictions that hold no usable
 * value and turns them off in a copy of the zone. Only then do the list builders run, so each one
 * sees either a usable fixed value or a free choice. Each builder empties its own lists before
 * adding, so a call replaces whatever an earlier call left.
 */
#include "app/OptimizerCandidates.h"

#include <cmath>
#include <limits>

#include "app/Ranges.h"

namespace vzdia {

namespace {

// Counts are stored as 16-bit values, so one outside 0 to 65535 is skipped rather than wrapped: -1
// and 70000 add nothing, while 3 adds 3.
void AddCount(TDiaOptimizerParams& params, std::int32_t count) {
  if (count < 0 || count > std::numeric_limits<std::uint16_t>::max()) return;
  params.AddSidelapCount(static_cast<std::uint16_t>(count));
}

void AddSidelaps(const TAreaCandidateSettings& area, const TZoneRestrictions& zone,
                 TDiaOptimizerParams& params, TCandidateNotes* notes) {
  // Both lists are emptied because only one of them is filled below, so a zone that switched from
  // counts to spacings keeps no stale counts.
  params.ClearSidelapCounts();
  params.ClearSidelapSpacings();
  params.UseSpacing = area.SidelapsBySpacing;
  TRangeNote note = TRangeNote::Normal;
  if (area.SidelapsBySpacing) {
    if (zone.FixSidelapSpacing) {
      params.AddSidelapSpacing(zone.SidelapSpacing);
    } else {
      for (double spacing :
           FillRange(area.SpacingFrom, area.SpacingTo, area.SpacingIncrement, &note)) {
        params.AddSidelapSpacing(spacing);
      }
    }
  } else if (zone.FixSidelapCount) {
    AddCount(params, zone.SidelapsPerSpan);
  } else {
    for (std::int32_t count : FillRange(area.CountFrom, area.CountTo, area.CountIncrement, &note)) {
      AddCount(params, count);
    }
  }
  // Only the free-range paths can change note. The flag is only ever set here and never cleared,
  // so a reused notes keeps an earlier true.
  if (notes && note == TRangeNote::NonPositiveIncrement) notes->NonPositiveIncrement = true;
}

void AddFrameFasteners(const TAreaCandidateSettings& area, const TZoneRestrictions& zone,
                       const IProductCatalog& catalog, TDiaOptimizerParams& params) {
  params.ClearFrameFasteners();
  // Within BuildCandidates a fixed fastener is never null, because RestrictionsWithoutValue
  // unfixes it first; called any other way, a null one leaves the list empty.
  if (zone.FixFrameFastener) {
    if (zone.FrameFastener) params.AddFrameFastener(zone.FrameFastener);
    return;
  }
  for (const TFrameFastener* fastener :
       catalog.GetFrameFastenersFor(area.Panel, area.SupportThickness)) {
    // Only fasteners the catalog marks Used_for_Opti are tried, in the order the catalog returns
    // them.
    if (fastener->Used_for_Opti) params.AddFrameFastener(fastener);
  }
}

void AddSidelapFasteners(const TAreaCandidateSettings& area, const TZoneRestrictions& zone,
                         const IProductCatalog& catalog, TDiaOptimizerParams& params) {
  params.ClearSidelapFasteners();
  if (zone.FixSidelapFastener) {
    if (zone.SidelapFastener) params.AddSidelapFastener(zone.SidelapFastener);
    return;
  }
  // A connector the panels' side laps cannot take would give a configuration that cannot be
  // built; the zones grid does not offer it either.
  for (const TSidelapFastener* fastener : SidelapConnectorsFor(catalog, area.PanelType)) {
    if (fastener->Used_for_Opti) params.AddSidelapFastener(fastener);
  }
}

void AddPatterns(const TAreaCandidateSettings& area, const TZoneRestrictions& zone,
                 const IProductCatalog& catalog, TDiaOptimizerParams& params) {
  params.ClearPatterns();
  if (zone.FixPattern) {
    if (zone.Pattern) params.AddPattern(zone.Pattern);
    return;
  }
  // Without a panel there is no panel ID to look patterns up by, so a free pattern list stays
  // empty.
  if (!area.Panel) return;
  for (const TFastenerPattern* pattern : catalog.GetPatterns(area.Construction, area.Panel->ID)) {
    // This is exact equality of the stored widths, so a pattern whose width differs only by
    // rounding is left out.
    if (pattern->PanelWidth == area.PanelWidth) params.AddPattern(pattern);
  }
}

double MomentOf(const TAreaCandidateSettings& area, int gauge) {
  return area.PanelMoment ? area.PanelMoment(gauge) : std::nan("");
}

void AddThickness(TDiaOptimizerParams& params, double thickness, double moment) {
  // The index returned for the thickness is where its moment goes, which keeps the two lists
  // paired.
  const int index = params.AddThickness(thickness);
  params.SetPanelMoment(index, moment);
}

void AddThicknesses(const TAreaCandidateSettings& area, const TZoneRestrictions& zone,
                    TDiaOptimizerParams& params) {
  params.ClearThicknesses();
  if (zone.FixDeckThickness) {
    // RestrictionsWithoutValue drops a fixed thickness whose gauge comes out negative, so here the
    // thickness converts to a real gauge for the moment lookup.
    AddThickness(params, zone.DeckThickness,
                 MomentOf(area, TDeckPanel::ThicknessToGauge(zone.DeckThickness)));
    return;
  }
  for (int gauge : CandidateGauges(area.Construction)) {
    // Gauges above 22, which CandidateGauges gives only for concrete-filled deck, get NaN without
    // asking PanelMoment. For example, 24 gives NaN and 22 gives PanelMoment(22).
    const double moment = gauge > 22 ? std::nan("") : MomentOf(area, gauge);
    AddThickness(params, TDeckPanel::GaugeToThickness(gauge), moment);
  }
}

}  // namespace

// Each check needs both the fix flag and a bad value, so an unfixed restriction is never reported.
// Example: FixPattern with no pattern and FixSidelapCount with 0 give rsPattern | rsSidelapCount,
// which is 2 | 16 = 18.
unsigned RestrictionsWithoutValue(const TZoneRestrictions& zone) {
  unsigned missing = rsNone;
  if (zone.FixDeckThickness && TDeckPanel::ThicknessToGauge(zone.DeckThickness) < 0) {
    missing |= rsDeckThickness;
  }
  if (zone.FixPattern && !zone.Pattern) missing |= rsPattern;
  if (zone.FixFrameFastener && !zone.FrameFastener) missing |= rsFrameFastener;
  if (zone.FixSidelapFastener && !zone.SidelapFastener) missing |= rsSidelapFastener;
  if (zone.FixSidelapCount && zone.SidelapsPerSpan < 1) missing |= rsSidelapCount;
  // The negated test also catches NaN, which fails every comparison, as well as 0, negative values
  // and infinity.
  if (zone.FixSidelapSpacing && !(zone.SidelapSpacing > 0 && std::isfinite(zone.SidelapSpacing))) {
    missing |= rsSidelapSpacing;
  }
  return missing;
}

TZoneRestrictions WithoutRestrictions(TZoneRestrictions zone, unsigned restrictions) {
  if (restrictions & rsDeckThickness) zone.FixDeckThickness = false;
  if (restrictions & rsPattern) zone.FixPattern = false;
  if (restrictions & rsFrameFastener) zone.FixFrameFastener = false;
  if (restrictions & rsSidelapFastener) zone.FixSidelapFastener = false;
  if (restrictions & rsSidelapCount) zone.FixSidelapCount = false;
  if (restrictions & rsSidelapSpacing) zone.FixSidelapSpacing = false;
  return zone;
}

std::vector<const TSidelapFastener*> SidelapConnectorsFor(const IProductCatalog& catalog,
                                                          TPanelType panelType) {
  std::vector<const TSidelapFastener*> connectors;
  for (const TSidelapFastener* fastener : catalog.GetSidelapFasteners()) {
    // Only ptInterlocking checks the Interlocking flag; every other panel type checks Nestable.
    if (panelType == ptInterlocking ? fastener->Interlocking : fastener->Nestable) {
      connectors.push_back(fastener);
    }
  }
  return connectors;
}

std::vector<int> CandidateGauges(TDeckConstruction construction) {
  if (construction == dcConcreteFilled) return {28, 26, 24, 22, 20, 18, 16};
  return {22, 20, 18, 16};
}

void BuildCandidates(const TAreaCandidateSettings& area, const TZoneRestrictions& restricted,
                     const IProductCatalog& catalog, TDiaOptimizerParams& params,
                     TCandidateNotes* notes) {
  // Missing is computed from the zone as given, before anything is cleared, so notes name exactly
  // the restrictions the builders then treat as free.
  const unsigned missing = RestrictionsWithoutValue(restricted);
  if (notes) notes->DroppedRestrictions = missing;
  const TZoneRestrictions zone = WithoutRestrictions(restricted, missing);
  AddSidelaps(area, zone, params, notes);
  AddFrameFasteners(area, zone, catalog, params);
  AddSidelapFasteners(area, zone, catalog, params);
  AddPatterns(area, zone, catalog, params);
  AddThicknesses(area, zone, params);
}

}  // namespace vzdia
