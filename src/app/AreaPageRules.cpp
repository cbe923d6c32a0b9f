/*
 * Works out what the area page enables and shows from the model without changing it. It covers
 * command availability, cell shades, verdict tooltips, the panel-moments line, progress-window
 * texts, the grid as text and drop-down widths. The verdict and grid texts build on
 * FailureReasons, DesignVerdict, ZoneColumn and ZoneRowHeaders, and all visible words come through
 * the TTextLookup passed in.
 */
#include "app/AreaPageRules.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AreaUseCases.h"
#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"

namespace vzdia {

namespace {

// A newline goes only between lines, so the text never starts or ends with one.
void AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
}

// "label (value unit < load unit)" or with ">" as the comparison shows.
std::string Compared(const std::string& label, const TDisplayQuantity& q, double left, char op,
                     double right) {
  return label + " (" + q.Format(left) + " " + op + " " + q.Format(right) + ")";
}

}  // namespace

TZoneCommandState ZoneCommandState(const TArea* area, int zoneIndex) {
  TZoneCommandState state;
  if (!area) return state;
  // hasZone guards a zoneIndex of -1 or out of range before Zones() is called. Split and copy get
  // the raw index and decide themselves.
  const bool hasZone = zoneIndex >= 0 && zoneIndex < area->ZoneCount();
  const bool hasSolution = hasZone && area->Zones(zoneIndex).HasSolution();
  state.SplitZone = CanSplitZone(*area, zoneIndex);
  state.DeleteZone = CanDeleteZone(*area);
  state.CopyRestrictions = CanCopyRestrictions(*area, zoneIndex);
  state.OtherSolutions = hasSolution;
  state.ResetSolution = hasZone && CanResetSolution(area->Zones(zoneIndex));
  state.ResultTable = hasSolution;
  state.ProductInfo = hasSolution;
  state.Deflection = CanCalculateDeflection(*area);
  return state;
}

TZoneShade ZoneShade(const TZoneColumnTexts& column) {
  // Order matters here: no solution comes first, then "not OK" beats "best applied".
  if (!column.HasSolution) return TZoneShade::None;
  if (!column.IsOk) return TZoneShade::NotOk;
  return column.IsBestApplied ? TZoneShade::BestApplied : TZoneShade::Changed;
}

unsigned ZoneShadeRgb(TZoneShade shade) {
  switch (shade) {
    case TZoneShade::NotOk:
      return 0xFFD6CC;
    case TZoneShade::BestApplied:
      return 0xE0FFE0;
    case TZoneShade::Changed:
      return 0xCCE0FF;
    case TZoneShade::None:
      break;
  }
  // None, and any value outside the switch, gives white.
  return 0xFFFFFF;
}

std::string ZoneVerdictText(const TZone& zone, bool imperial, const TTextLookup& text) {
  const TDiaDesignResultSDI* r = zone.DesignResult();
  if (!zone.HasSolution() || !r) return "";
  const TDisplayUnits units(imperial);
  const TFailureReasons failing = FailureReasons(*r);
  std::string reasons;
  if (failing.SidelapGauge) AppendLine(reasons, "- " + text("G_ZoneTip_SidelapGauge"));
  if (failing.SDIScope) {
    std::string line = "- " + text("G_ZoneTip_SDIScope");
    if (r->MinSidelapSpacing > 0) {
      line += " (" + text("G_ZoneTip_MinSpacing") + " " +
              units.SidelapSpacing().Format(r->MinSidelapSpacing) + ")";
    }
    AppendLine(reasons, line);
  }
  // When FailureReasons reports a setting failure, the load comparisons for shear, uplift and
  // interaction are left out.
  if (!failing.SettingFailure()) {
    if (failing.Shear) {
      AppendLine(reasons, "- " + Compared(text("G_ZoneTip_ShearBelowLoad"), units.Shear(),
                                          r->DesignShear, '<', r->DiaphragmShear));
    }
    if (failing.Uplift) {
      AppendLine(reasons, "- " + Compared(text("G_ZoneTip_UpliftBelowLoad"), units.Uplift(),
                                          r->DesignUplift, '<', r->NetUplift));
    }
    if (failing.Interaction) {
      AppendLine(reasons, "- " + text("G_ZoneTip_Interaction") + " (" +
                              UtilizationText(r->UtilInter) + " > " + InteractionLimitText() + ")");
    }
  }
  // A verdict other than Ok gives the not-OK heading even when no reason line was produced; in
  // that case nothing follows the heading.
  if (!reasons.empty() || DesignVerdict(r) != TVerdict::Ok) {
    return text("G_ZoneTip_NotOk") + (reasons.empty() ? "" : "\n" + reasons);
  }
  // OK: the check with the highest utilization governs (a check without a ratio never does).
  std::string key = "G_ZoneTip_GovernsShear";
  double governing = ShearUtilization(*r);
  const double uplift = UpliftUtilization(*r);
  const double inter = r->Interaction ? r->UtilInter : std::nan("");
  // A comparison with NaN is false, so a check without a ratio never replaces one that has a
  // number, but does take over from a NaN. Ties keep the earlier check. For example, shear 0.8,
  // uplift 0.9 and interaction NaN make uplift govern at 0.9.
  if (uplift > governing || (std::isnan(governing) && !std::isnan(uplift))) {
    key = "G_ZoneTip_GovernsUplift", governing = uplift;
  }
  if (inter > governing || (std::isnan(governing) && !std::isnan(inter))) {
    key = "G_ZoneTip_GovernsInteraction", governing = inter;
  }
  return text("G_ZoneTip_Ok") + "\n" + text(key) + " (" + text("G_ZoneTip_Utilization") + " " +
         UtilizationText(governing) + ")";
}

std::string PanelMomentsLine(const TArea& area, bool imperial) {
  const TDisplayQuantity moment = TDisplayUnits(imperial).PanelMoment();
  std::string line;
  // There is one entry per gauge in the order of kPanelMomentGauges.
  for (int gauge : kPanelMomentGauges) {
    if (!line.empty()) line += "; ";
    line += moment.Format(area.PanelMoments().Moment(gauge), false);
  }
  return line;
}

std::string PanelMomentsLabel(bool imperial, const TTextLookup& text) {
  return text("G_Lb_PanelMoment") + " [" + TDisplayUnits(imperial).PanelMoment().PlainLabel() + "]";
}

std::string OptimizationZoneText(int areaIndex, int zoneIndex, long long configurations,
                                 const TTextLookup& text) {
  std::string label = LookupText(
      text, {"G_OptiProgrWnd_Lb_OptimizeAreaZone", "Optimizing %1 (%2 configurations)..."});
  // Each mark is replaced only at its first occurrence, and 2 is the length of a mark.
  const std::pair<const char*, std::string> parts[] = {
      {"%1", ZoneTitle(areaIndex, zoneIndex, text)}, {"%2", std::to_string(configurations)}};
  for (const auto& [mark, value] : parts) {
    const std::size_t at = label.find(mark);
    if (at != std::string::npos) label.replace(at, 2, value);
  }
  return label;
}

bool ShowsConfigurationStep(long long done, long long total) {
  // With total 25, the steps shown are 0, 10, 20 and 25.
  return done % 10 == 0 || done == total;
}

long long ConfigurationBarPosition(long long done, long long total) {
  // For example, done 27 of 40 gives 20; done 40 or more gives 40.
  if (done >= total) return total;
  return done - done % 10;
}

std::string ZonesGridText(const TDiaProject& project, const TArea& area, bool imperial,
                          const TTextLookup& text) {
  const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
  const std::vector<std::string> headers = ZoneRowHeaders(bySpacing, text);
  std::vector<TZoneColumnTexts> columns;
  for (int i = 0; i < area.ZoneCount(); ++i) {
    columns.push_back(ZoneColumn(project, area.Zones(i), imperial, text));
  }
  std::string out;
  for (int i = 0; i < area.ZoneCount(); ++i) {
    // Each zone takes two cells, its value and its restriction mark, so the header puts the zone
    // title in the first cell and leaves the second empty.
    out += "\t" + text("G_ColHdr_Zone") + " " + std::to_string(i + 1) + "\t";
  }
  out += '\n';
  using Field = std::string TZoneColumnTexts::*;
  // Row i of headers reads fields[i], so this order must match the rows of ZoneRowHeaders.
  const Field fields[] = {&TZoneColumnTexts::Length,           &TZoneColumnTexts::Shear,
                          &TZoneColumnTexts::Uplift,           &TZoneColumnTexts::DeckThickness,
                          &TZoneColumnTexts::Pattern,          &TZoneColumnTexts::FrameFastener,
                          &TZoneColumnTexts::SidelapConnector, &TZoneColumnTexts::Sidelaps,
                          &TZoneColumnTexts::DesignShear,      &TZoneColumnTexts::DesignUplift,
                          &TZoneColumnTexts::CostIndex,        &TZoneColumnTexts::TotalCost};
  for (std::size_t row = 0; row < headers.size(); ++row) {
    out += headers[row];
    for (const TZoneColumnTexts& column : columns) {
      out += "\t" + column.*fields[row] + "\t";
      // Rows 3 to 7 (deck thickness through sidelaps) carry the restriction flags Fix[0] to
      // Fix[4].
      if (row >= 3 && row <= 7 && column.Fix[row - 3]) out += "x";
    }
    out += '\n';
  }
  return out;
}

int DropDownWidth(int boxWidth, int longestTextWidth, int itemCount, int visibleItems) {
  int width = boxWidth;
  // With a box of 100: text 150 with 20 items and 8 visible gives 175; text 98 with 5 items gives
  // 106 because 98 > 95; text 60 gives 100. std::max keeps the box width as the floor.
  if (itemCount > visibleItems) {
    width = longestTextWidth + 25;
  } else if (longestTextWidth > boxWidth - 5) {
    width = longestTextWidth + 8;
  }
  return std::max(width, boxWidth);
}

}  // namespace vzdia
