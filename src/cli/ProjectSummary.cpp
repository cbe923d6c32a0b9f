/*
 * Writes a plain-text summary of a project in a set order: title and filled-in texts, design
 * settings, deck, then each area with its zones, then the grand total cost. Every label goes
 * through LookupText as a key paired with English text. Every quantity goes through one
 * TDisplayUnits built from the output's imperial switch, so the same code prints either unit
 * system. The writers only append lines to out and never change the project.
 */
#include "cli/ProjectSummary.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/ProjectDates.h"
#include "app/ResultTexts.h"
#include "cli/OutputContext.h"

namespace vzdia::cli {

namespace {

// Used for safety factors and for bare plan-length numbers.
std::string Num(double value) {
  return FormatSignificant(value);
}

// Feet formats with the display's plan-length unit and Inches with its thickness unit, in metric
// output as well.
std::string Feet(double value, const TDisplayUnits& units) {
  return units.PlanLength().FormatPrecise(value);
}
std::string Inches(double value, const TDisplayUnits& units) {
  return units.Thickness().FormatPrecise(value);
}
// The bare number of a plan length in the output's unit, for "L x W ft".
std::string FeetNumber(double value, const TDisplayUnits& units) {
  return Num(units.PlanLength().ToDisplay(value));
}

std::string L(const TTextLookup& text, const char* key, const char* english) {
  return LookupText(text, {key, english});
}

// A record's name as the zones grid shows it; "none" without a record.
std::string RecordText(const std::string& name, const TTextLookup& text) {
  // Names of panels, patterns and fasteners that come back empty print as the looked-up "none".
  return name.empty() ? L(text, "R_NoneLower", "none") : name;
}

void WriteProjectTexts(const TDiaProject& project, const TTextLookup& text, std::ostream& out) {
  using F = TDiaProject::Field;
  struct Label {
    F field;
    TKeyedText label;
  };
  // The array order is the print order, and fields left empty are skipped. The title and the date
  // are written apart, so they always appear.
  constexpr std::array<Label, 13> kLabels{
      {{F::ProjectNumber, {"R_ProjectNumber", "Project number"}},
       {F::Company, {"R_Company", "Company"}},
       {F::Contact, {"R_Contact", "Contact"}},
       {F::Address, {"R_Address", "Address"}},
       {F::Phone, {"R_Phone", "Phone"}},
       {F::Fax, {"R_Fax", "Fax"}},
       {F::EMail, {"R_EMail", "e-Mail"}},
       {F::ContractNumber, {"R_ContractNumber", "Contract number"}},
       {F::PlanSheetNumber, {"R_StructPlanSheetNumber", "Structural plan sheet number"}},
       {F::DesignedBy, {"R_DesignedBy", "Designed by"}},
       {F::CheckedBy, {"R_CheckedBy", "Checked by"}},
       {F::ReportComments, {"R_Comments", "Report comments"}},
       {F::Notes, {"R_Notes", "Notes"}}}};
  out << LookupText(text, {"R_ProjectName", "Project"}) << ": " << project.Text(F::ProjectTitle)
      << '\n';
  for (const auto& [field, label] : kLabels) {
    if (project.Text(field).empty()) continue;
    out << "  " << LookupText(text, label) << ": " << project.Text(field) << '\n';
  }
  out << "  " << LookupText(text, {"R_Date", "Date"}) << ": " << ProjectDateToText(project.Date())
      << '\n';
}

void WriteSettings(const TDesignSettings& settings, const TDisplayUnits& units,
                   const TTextLookup& text, std::ostream& out) {
  out << LookupText(text, {"R_DesignSettings", "Design settings"}) << ": "
      << DesignMethodText(settings.DesignMethod()) << ", "
      << L(text, "R_RelevantLoadsLower", "relevant loads") << " "
      << LoadTypeText(settings.RelevantLoads(), text) << ", "
      << L(text, "R_JobSizeLower", "job size") << " "
      << JobSizeText(settings.JobSize(), units.Imperial()) << ", "
      << L(text, "R_LaborTypeLower", "labor type") << " "
      << LaborTypeText(settings.LaborType(), text) << '\n';
  std::string location;
  // Joins the non-empty parts with ", ": a city and ZIP with no state give "city, ZIP", and all
  // three empty print "-".
  for (const std::string& part : {settings.City(), settings.State(), settings.ZipCode()}) {
    if (!part.empty()) location += (location.empty() ? "" : ", ") + part;
  }
  out << "  " << L(text, "R_CostLocation", "Cost location") << ": "
      << (location.empty() ? "-" : location) << '\n';
  out << "  " << L(text, "R_SidelapsDefinedBy", "Sidelap connectors defined by") << " "
      << (settings.SidelapsBySpacing() ? L(text, "R_SpacingLower", "spacing")
                                       : L(text, "R_NumberPerSpan", "number per span"))
      << '\n';
  out << "  " << L(text, "R_Factors", "Factors") << ":";
  // Walks the factors by casting 0 to kSafetyFactorCount-1 to TSafetyFactor, so it relies on that
  // enum running from 0 without gaps.
  for (std::size_t i = 0; i < kSafetyFactorCount; ++i) {
    const auto factor = static_cast<TSafetyFactor>(i);
    out << (i == 0 ? " " : ", ") << SafetyFactorTag(factor) << ' ' << Num(settings.Factor(factor));
  }
  out << '\n';
}

void WriteDeck(const TDeck& deck, const TDisplayUnits& units, const TTextLookup& text,
               std::ostream& out) {
  out << L(text, "G_Page_Deck", "Deck") << ": " << ConstructionText(deck.Construction(), text)
      << '\n';
  // Fill material, strength and thickness appear only for concrete-filled decks.
  if (deck.Construction() == dcConcreteFilled) {
    out << "  " << LookupText(text, {"R_FillMaterial", "Fill"}) << ": "
        << FillMaterialText(deck.FillMaterial(), text) << ", "
        << units.FillStrength().FormatPrecise(deck.FillStrength()) << ", "
        << Inches(deck.FillThickness(), units) << "\n";
  }
  out << "  " << L(text, "R_Plan", "Plan") << ": " << L(text, "R_MaxLength", "max. length") << " "
      << Feet(deck.MaxLength(), units) << ", " << L(text, "R_MaxWidth", "max. width") << " "
      << Feet(deck.MaxWidth(), units) << "\n";
  out << "  " << L(text, "R_CadBackground", "CAD background") << ": ";
  if (deck.CadKind() == TCadKind::None) {
    out << L(text, "R_NoneLower", "none") << "\n";
  } else {
    // Any kind other than None or DWG is labelled DXF. The size is that of the drawing bytes kept
    // in the deck, and the scale is a thickness-unit length per drawing unit.
    out << (deck.CadKind() == TCadKind::DWG ? "DWG" : "DXF") << ", " << deck.CadData().size() << " "
        << L(text, "R_Bytes", "bytes") << ", " << Inches(deck.CadScale(), units) << " "
        << L(text, "R_PerDrawingUnit", "per drawing unit") << "\n";
  }
}

std::string Restrictions(const TZone& zone, const TTextLookup& text) {
  std::vector<TKeyedText> names;
  // Lists each restricted setting of the zone in this order. A zone with none gives an empty text,
  // which WriteZone then omits.
  if (zone.FixDeckThickness()) names.push_back({"R_DeckThicknessLower", "deck thickness"});
  if (zone.FixPattern()) names.push_back({"R_PatternLower", "pattern"});
  if (zone.FixFrameFastener()) names.push_back({"R_FrameFastenerLower", "frame fastener"});
  if (zone.FixSidelapCount()) {
    names.push_back({"R_NumberOfSidelapsLower", "number of sidelap connectors"});
  }
  if (zone.FixSidelapFastener()) names.push_back({"R_SidelapConnectorLower", "sidelap connector"});
  if (zone.FixSidelapSpacing()) names.push_back({"R_SidelapSpacingLower", "sidelap spacing"});
  std::string result;
  for (const TKeyedText& name : names) {
    result += (result.empty() ? "" : ", ") + LookupText(text, name);
  }
  return result;
}

void WriteZone(const TZone& zone, int number, const TDisplayUnits& units, const TTextLookup& text,
               std::ostream& out) {
  out << "  " << LookupText(text, {"R_Zone", "Zone"}) << " " << number << ": "
      << L(text, "R_LengthLower", "length") << " " << Feet(zone.Length(), units) << ", "
      << L(text, "R_ShearLower", "shear") << " "
      << units.Shear().FormatPrecise(zone.DesignShearLoad()) << ", "
      << L(text, "R_NetUpliftLower", "net uplift") << " "
      << units.Uplift().FormatPrecise(zone.NetUplift()) << "\n";
  // A zone without a solution shows "No configuration" in place of the configuration, design
  // result and cost lines.
  if (!zone.HasSolution()) {
    out << "    " << L(text, "R_NoConfiguration", "No configuration") << "\n";
  } else {
    // The unit system also picks the gauge and pattern names shown.
    const bool imperial = units.Imperial();
    out << "    " << L(text, "R_ConfigDrawing", "Configuration") << ": "
        << GaugeAndNominalText(zone.DeckThickness(), imperial, text) << ", "
        << L(text, "R_PatternLower", "pattern") << " "
        << RecordText(PatternName(zone.Pattern(), imperial), text) << ", "
        << L(text, "R_FrameFastenerLower", "frame fastener") << " "
        << RecordText(FastenerName(zone.FrameFastener()), text) << ", "
        << L(text, "R_SidelapConnectorLower", "sidelap connector") << " "
        << RecordText(FastenerName(zone.SidelapFastener()), text) << ", " << zone.SidelapsPerSpan()
        << " " << L(text, "R_PerSpan", "per span") << " (" << L(text, "R_SpacingLower", "spacing")
        << " " << Inches(zone.SidelapSpacing(), units) << ")\n";
    // A solution may lack a design result; the verdict word comes from DesignVerdict on that
    // result.
    if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
      out << "    " << L(text, "R_DesignShearShort", "Design shear") << " "
          << units.Shear().Format(result->DesignShear) << ", "
          << L(text, "R_DesignUpliftLower", "design uplift") << " "
          << units.Uplift().Format(result->DesignUplift) << ", "
          << VerdictWord(DesignVerdict(result)) << '\n';
    } else {
      out << "    " << L(text, "R_NoDesignResult", "No design result") << "\n";
    }
    out << "    " << L(text, "R_Cost", "Cost") << " " << CostText(zone.TotalCost());
    // The best solution's cost and the cost ratio are added only when the zone holds a best
    // solution.
    if (zone.BestSolution() != nullptr) {
      out << " (" << L(text, "R_BestSolutionLower", "best solution") << " "
          << CostText(zone.BestSolution()->TotalCost) << ", " << L(text, "R_RatioLower", "ratio")
          << " " << CostIndexText(zone.CostRatio()) << ")";
    }
    out << '\n';
  }
  // A null list of other solutions counts as zero. This line and the restrictions are written
  // whether or not the zone has a solution.
  const int others = zone.OtherSolutions() ? zone.OtherSolutions()->Count() : 0;
  if (others > 0) {
    out << "    " << L(text, "R_OtherSolutions", "Other solutions") << ": " << others << '\n';
  }
  const std::string restrictions = Restrictions(zone, text);
  if (!restrictions.empty()) {
    out << "    " << L(text, "R_Restrictions", "Restrictions") << ": " << restrictions << '\n';
  }
}

void WriteArea(const TArea& area, int index, const TDisplayUnits& units, const TTextLookup& text,
               std::ostream& out) {
  // FeetNumber gives the length and x as bare numbers, and Feet gives the width and y with their
  // unit. The line then reads like "40 x 30 ft at (0, 10 ft)", with the unit shown once per pair.
  out << LookupText(text, {"R_Area", "Area"}) << " " << AreaLetter(index) << ": "
      << FeetNumber(area.Length(), units) << " x " << Feet(area.Width(), units) << " "
      << L(text, "R_AtPositionLower", "at") << " (" << FeetNumber(area.PositionX(), units) << ", "
      << Feet(area.PositionY(), units) << "), " << L(text, "R_ZonesAlong", "zones along") << " "
      << (area.ZoneOrientation() == zoAlongLength ? "x" : "y") << '\n';
  out << "  " << LookupText(text, {"R_DeckPanel", "Deck panel"}) << ": "
      << RecordText(DeckPanelName(area.DeckPanel()), text) << ", "
      << L(text, "R_PanelWidthLower", "panel width") << " " << Inches(area.PanelWidth(), units)
      << ", " << PanelTypeReportText(area.PanelType(), text) << '\n';
  // The words "to" and "step" are looked up once, with their surrounding blanks, for the two
  // ranges on the sidelap line.
  const std::string to = " " + L(text, "R_ToLower", "to") + " ";
  const std::string step = " " + L(text, "R_StepLower", "step") + " ";
  out << "  " << L(text, "R_Support", "Support") << ": "
      << SupportTypeText(area.SupportType(), text) << " " << L(text, "R_AtLower", "at") << " "
      << Feet(area.SupportSpacing(), units) << ", " << Inches(area.SupportThickness(), units) << " "
      << L(text, "R_ThickLower", "thick") << "\n";
  out << "  " << L(text, "R_SidelapsTried", "Sidelap connectors tried") << ": "
      << area.SidelapsFrom() << to << area.SidelapsTo() << step << area.SidelapsIncrement() << "; "
      << L(text, "R_SpacingLower", "spacing") << " " << Inches(area.SidelapSpacingFrom(), units)
      << to << Inches(area.SidelapSpacingTo(), units) << step
      << Inches(area.SidelapSpacingIncrement(), units) << "\n";
  // Zones are indexed from 0 but numbered from 1 in the output.
  for (int z = 0; z < area.ZoneCount(); ++z) WriteZone(area.Zones(z), z + 1, units, text, out);
  out << "  " << L(text, "R_AreaTotalCost", "Total cost of the area") << ": "
      << CostText(area.TotalCost()) << '\n';
}

}  // namespace

void WriteProjectSummary(const TDiaProject& project, const TOutputContext& output,
                         std::ostream& out) {
  // Units and texts are taken once from the output context and passed to every writer.
  const TDisplayUnits units(output.Imperial());
  const TTextLookup text = output.Texts();
  WriteProjectTexts(project, text, out);
  WriteSettings(project.DesignSettings(), units, text, out);
  WriteDeck(project.Deck(), units, text, out);
  // The grand total sums the areas' TotalCost values in deck order, the same figures each area
  // line prints.
  double total = 0;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) {
    const TArea& area = project.Deck().Areas(a);
    WriteArea(area, a, units, text, out);
    total += area.TotalCost();
  }
  out << LookupText(text, {"R_TotalCost", "Total cost"}) << ": " << CostText(total) << '\n';
}

}  // namespace vzdia::cli
