/*
 * Builds the fastener selection guide from the product catalog. It first fills the titles,
 * headings and labels through the text lookup. It then adds one entry per frame fastener, followed
 * by one per sidelap connector. Each entry gets its deck range, support range, size, panels and
 * then its strength table. The gauges in that table come from the fastener's thickness limits
 * (FrameGauges) or from its gauge range (SidelapGauges). Strengths are computed only against the
 * grades of the catalog's deck type 0 panels; panels of deck type 1 are listed but never enter the
 * table.
 */
#include "app/FastenerGuide.h"

#include <cmath>
#include <utility>

#include "app/CatalogTexts.h"
#include "app/DisplayUnits.h"
#include "engine/DesignCalc.h"

namespace vzdia {

namespace {

// Listed from the highest gauge number down, so both gauge filters return thinnest first. A gauge
// that is not in this list never appears in the guide.
constexpr int kGauges[] = {28, 26, 24, 22, 20, 18, 16};

// The gauges whose nominal thickness lies in a frame fastener's deck thickness range, thinnest
// first.
std::vector<int> FrameGauges(const TFrameFastener& fastener) {
  std::vector<int> gauges;
  for (int gauge : kGauges) {
    const double t = TDeckPanel::GaugeToThickness(gauge);
    // The tolerance keeps a gauge whose nominal thickness is exactly a fastener limit, even after
    // floating-point rounding of either value.
    if (t >= fastener.min_thick - 1e-9 && t <= fastener.max_thick + 1e-9) gauges.push_back(gauge);
  }
  return gauges;
}

// The gauges of a sidelap connector's gauge range, thinnest first: those the calculation
// admits it on (FromGauge <= gauge <= ToGauge).
std::vector<int> SidelapGauges(const TSidelapFastener& fastener) {
  std::vector<int> gauges;
  for (int gauge : kGauges) {
    // Inclusive at both ends. For FromGauge 22 and ToGauge 16 this gives 22, 20, 18, 16. If
    // FromGauge is above ToGauge, no gauge is kept.
    if (fastener.FromGauge <= gauge && gauge <= fastener.ToGauge) gauges.push_back(gauge);
  }
  return gauges;
}

// A limit that is a gauge's thickness reads as that gauge's rows do (in SI its nominal metric
// thickness).
std::string DeckRange(const TFrameFastener& fastener, bool imperial) {
  const std::vector<int> gauges = FrameGauges(fastener);
  std::string range = DeckThicknessText(fastener.min_thick, imperial) + " \u2013 " +
                      DeckThicknessText(fastener.max_thick, imperial);
  // With no listed gauge inside the limits, only the raw thickness range is shown.
  if (gauges.empty()) return range;
  // The parenthesis shows the fastener's own limits, not the thicknesses of the end gauges.
  return GaugeName(gauges.front()) + " \u2013 " + GaugeName(gauges.back()) + " (" + range + ")";
}

std::string DeckRange(const TSidelapFastener& fastener, bool imperial) {
  const std::vector<int> gauges = SidelapGauges(fastener);
  // Unlike a frame fastener, a connector with no gauge shows a dash, because it has no thickness
  // limits of its own to fall back on.
  if (gauges.empty()) return "-";
  return GaugeName(gauges.front()) + " \u2013 " + GaugeName(gauges.back()) + " (" +
         DeckThicknessText(TDeckPanel::GaugeToThickness(gauges.front()), imperial) + " \u2013 " +
         DeckThicknessText(TDeckPanel::GaugeToThickness(gauges.back()), imperial) + ")";
}

// What d measures, with its label; nothing for a fastener without a size.
void FillSize(TGuideFastener& entry, const TFastener& fastener, bool imperial,
              const TTextLookup& text) {
  const TDisplayQuantity size = TDisplayUnits(imperial).Diameter();
  // For TFastenerSize::None, SizeLabel and Size both stay empty. Weld lengths are formatted with
  // the diameter quantity as well.
  switch (FastenerSize(fastener)) {
    case TFastenerSize::None:
      return;
    case TFastenerSize::Diameter:
      entry.SizeLabel = LookupText(text, {"R_FastenerDiameter", "Fastener diameter"});
      break;
    case TFastenerSize::WeldLength:
      entry.SizeLabel = LookupText(text, {"R_Guide_WeldLength", "Weld length"});
      break;
  }
  entry.Size = size.Format(fastener.d);
}

// A fastener without a least support thickness is admitted on every support (the catalog's
// frame fastener selection ignores its maximum then), so the guide says so in words.
std::string SupportRange(const TFrameFastener& fastener, bool imperial, const TTextLookup& text) {
  // The negated comparison sends zero, negative and NaN minimums to the "any" wording.
  if (!(fastener.min_sup_thick > 0)) return LookupText(text, {"R_Guide_AnySupport", "any"});
  // In SI the stored millimetre limits are preferred, at two decimals, whenever the maximum has
  // one. Otherwise the inch values are converted by the thickness quantity.
  if (!imperial && fastener.max_sup_thickMM > 0) {
    return FormatNumber(fastener.min_sup_thickMM, 2) + " \u2013 " +
           FormatNumber(fastener.max_sup_thickMM, 2) + " mm";
  }
  const TDisplayQuantity t = TDisplayUnits(imperial).Thickness();
  // The lower limit is formatted without its unit, so the unit appears once, after the upper
  // limit.
  return t.Format(fastener.min_sup_thick, false) + " \u2013 " + t.Format(fastener.max_sup_thick);
}

std::string GradeText(const TDeckPanel& panel, bool imperial) {
  const TDisplayQuantity f = TDisplayUnits(imperial).SteelStrength();
  // Gives text such as "Fy 33 / Fu 45 ksi": the unit is written only after Fu.
  return "Fy " + f.Format(panel.F_yLimit, false) + " / Fu " + f.Format(panel.F_uLimit);
}

std::string PatternList(const IProductCatalog& catalog, std::uint8_t deckType,
                        const TDeckPanel& panel, bool imperial) {
  std::string list;
  // Patterns are looked up by deck type and panel ID. Imperial output uses Pattern and SI output
  // uses PatternMM.
  for (const TFastenerPattern* pattern : catalog.GetPatterns(deckType, panel.ID)) {
    if (!list.empty()) list += ", ";
    list += imperial ? pattern->Pattern : pattern->PatternMM;
  }
  // A panel with no patterns is listed by its type name alone, without a colon.
  return list.empty() ? panel.PanelType : panel.PanelType + ": " + list;
}

// The steel panels a fastener applies to, one of each grade for the strengths.
void FillStrengths(TGuideFastener& entry, const TFastener& fastener, const std::vector<int>& gauges,
                   const std::vector<const TDeckPanel*>& panels, bool imperial) {
  std::vector<const TDeckPanel*> grades;
  // Panels count as one grade only when both Fy and Fu are exactly equal. The first panel of each
  // grade is kept, in catalog order, so Grades and each row's Strengths share one order.
  for (const TDeckPanel* panel : panels) {
    bool known = false;
    for (const TDeckPanel* g : grades) {
      known = known || (g->F_yLimit == panel->F_yLimit && g->F_uLimit == panel->F_uLimit);
    }
    if (!known) grades.push_back(panel);
  }
  // With no panels, Grades is empty and each gauge row still gets its flexibility but no
  // strengths.
  for (const TDeckPanel* g : grades) entry.Grades.push_back(GradeText(*g, imperial));
  const TDisplayUnits units(imperial);
  for (int gauge : gauges) {
    const double t = TDeckPanel::GaugeToThickness(gauge);
    TGuideGauge row;
    row.Gauge = GaugeName(gauge);
    row.Thickness = DeckThicknessText(t, imperial);
    for (const TDeckPanel* g : grades) {
      row.Strengths.push_back(
          units.FastenerStrength().Format(FastenerStrength(&fastener, g, t), false));
    }
    // Flexibility depends only on the fastener and the thickness, so it is written once per gauge
    // rather than once per grade.
    row.Flexibility = units.FastenerFlexibility().Format(FastenerFlexibility(&fastener, t), false);
    entry.Gauges.push_back(std::move(row));
  }
}

}  // namespace

TFastenerGuide BuildFastenerGuide(const IProductCatalog& catalog, bool imperial,
                                  const TTextLookup& text) {
  TFastenerGuide guide;
  guide.Title = LookupText(text, {"R_Guide_Title", "Fastener Selection Guide"});
  guide.Intro = LookupText(
      text, {"R_Guide_Intro",
             "Every frame fastener and sidelap connector of the product database with the deck "
             "and support thicknesses it may be used with, its nominal strength and flexibility "
             "for each gauge as the design calculation computes them for steel deck, and the "
             "deck panels and fastener patterns it applies to."});
  guide.FrameHeading = LookupText(text, {"R_Guide_FrameFasteners", "Frame Fasteners"});
  guide.SidelapHeading = LookupText(text, {"R_Guide_SidelapConnectors", "Sidelap Connectors"});
  const TDisplayUnits units(imperial);
  guide.GaugeHeader = LookupText(text, {"R_BOM_Gauge", "Gauge"});
  guide.ThicknessHeader = LookupText(text, {"R_DeckThickness", "Deck thickness"});
  guide.StrengthHeader = LookupText(text, {"R_Guide_Strength", "Nominal strength"});
  // The unit goes into the header because the table cells are formatted without units.
  guide.FlexibilityHeader = LookupText(text, {"R_Guide_Flexibility", "Flexibility"}) + " [" +
                            units.FastenerFlexibility().PlainLabel() + "]";
  guide.KindLabel = LookupText(text, {"R_Guide_Kind", "Kind"});
  guide.DeckLabel = LookupText(text, {"R_Guide_DeckRange", "Deck thickness range"});
  guide.SupportLabel = LookupText(text, {"R_Guide_SupportRange", "Support thickness range"});
  guide.FramePanelsLabel = LookupText(text, {"R_Guide_Panels", "Deck panels and patterns"});
  guide.SidelapPanelsLabel = LookupText(text, {"R_Guide_SidelapPanels", "Deck panels"});
  const std::string strengthUnit = " [" + units.FastenerStrength().PlainLabel() + "]";
  // The unit is appended after the other labels are filled; it only has to be in place before the
  // guide is returned.
  guide.StrengthHeader += strengthUnit;

  // Deck type 0 panels feed both the panel list and the strengths; deck type 1 panels only the
  // list. The same numbers are passed to GetPatterns.
  const std::vector<const TDeckPanel*> steel = catalog.GetPanels(0);
  const std::vector<const TDeckPanel*> filled = catalog.GetPanels(1);
  for (const TFrameFastener* f : catalog.GetFrameFasteners()) {
    TGuideFastener entry;
    entry.Frame = true;
    entry.ID = f->ID;
    entry.Name = f->Name;
    entry.Kind = f->IsWeld ? LookupText(text, {"R_Guide_Weld", "weld"})
                           : LookupText(text, {"R_Guide_Mechanical", "mechanical fastener"});
    entry.DeckRange = DeckRange(*f, imperial);
    entry.SupportRange = SupportRange(*f, imperial, text);
    FillSize(entry, *f, imperial, text);
    std::vector<const TDeckPanel*> allowedSteel;
    for (const TDeckPanel* panel : steel) {
      // Only the panels this fastener is allowed on supply the grades of its strength table.
      if (!f->IsAllowedOnPanel(panel)) continue;
      allowedSteel.push_back(panel);
      entry.Panels.push_back(PatternList(catalog, 0, *panel, imperial));
    }
    for (const TDeckPanel* panel : filled) {
      if (f->IsAllowedOnPanel(panel))
        entry.Panels.push_back(PatternList(catalog, 1, *panel, imperial));
    }
    FillStrengths(entry, *f, FrameGauges(*f), allowedSteel, imperial);
    guide.Fasteners.push_back(std::move(entry));
  }
  for (const TSidelapFastener* f : catalog.GetSidelapFasteners()) {
    TGuideFastener entry;
    entry.Frame = false;
    entry.ID = f->ID;
    entry.Name = f->Name;
    std::vector<std::string> laps;
    if (f->Nestable) laps.push_back(LookupText(text, {"R_PanelType_Nestable", "Nestable"}));
    if (f->Interlocking)
      laps.push_back(LookupText(text, {"R_PanelType_Interlocking", "Interlocking"}));
    // The admitted lap types are joined with ", ". The kind stays empty if the connector is
    // neither nestable nor interlocking.
    for (const std::string& lap : laps) entry.Kind += (entry.Kind.empty() ? "" : ", ") + lap;
    entry.DeckRange = DeckRange(*f, imperial);
    // Sidelap connectors have no support thickness range.
    entry.SupportRange = "-";
    FillSize(entry, *f, imperial, text);
    // A sidelap connector goes on any panel: its gauge range and the area's panel type (nestable
    // or interlocking) decide, not the panel.
    for (const auto* panels : {&steel, &filled}) {
      for (const TDeckPanel* panel : *panels) entry.Panels.push_back(panel->PanelType);
    }
    // A connector's strengths use the grades of every deck type 0 panel, because no per-panel
    // admission is checked for connectors.
    FillStrengths(entry, *f, SidelapGauges(*f), steel, imperial);
    guide.Fasteners.push_back(std::move(entry));
  }
  return guide;
}

}  // namespace vzdia
