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
#include "cli/OutputContext.h"

namespace vzdia::cli {

namespace {

std::string Num(double value) {
  return FormatSignificant(value);
}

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

template <class Record>
std::string RecordText(const Record* record, const std::string& name) {
  if (record == nullptr) return "none";
  std::string text = record->ID > 0 ? "#" + std::to_string(record->ID) : "user-defined";
  if (!name.empty()) text += " \"" + name + "\"";
  return text;
}

std::string PanelText(const TDeckPanel* panel) {
  return RecordText(panel, panel ? panel->PanelType : "");
}

void WriteProjectTexts(const TDiaProject& project, const TTextLookup& text, std::ostream& out) {
  using F = TDiaProject::Field;
  struct Label {
    F field;
    TKeyedText label;
  };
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

void WriteSettings(const TDesignSettings& settings, const TTextLookup& text, std::ostream& out) {
  out << LookupText(text, {"R_DesignSettings", "Design settings"}) << ": "
      << DesignMethodText(settings.DesignMethod()) << ", relevant loads "
      << LoadTypeText(settings.RelevantLoads(), text) << ", job size "
      << JobSizeText(settings.JobSize()) << ", labor type "
      << LaborTypeText(settings.LaborType(), text) << '\n';
  std::string location;
  for (const std::string& part : {settings.City(), settings.State(), settings.ZipCode()}) {
    if (!part.empty()) location += (location.empty() ? "" : ", ") + part;
  }
  out << "  Cost location: " << (location.empty() ? "-" : location) << '\n';
  out << "  Sidelap connectors defined by "
      << (settings.SidelapsBySpacing() ? "spacing" : "number per span") << '\n';
  out << "  Factors:";
  for (std::size_t i = 0; i < kSafetyFactorCount; ++i) {
    const auto factor = static_cast<TSafetyFactor>(i);
    out << (i == 0 ? " " : ", ") << SafetyFactorTag(factor) << ' ' << Num(settings.Factor(factor));
  }
  out << '\n';
}

void WriteDeck(const TDeck& deck, const TDisplayUnits& units, const TTextLookup& text,
               std::ostream& out) {
  out << "Deck: " << ConstructionText(deck.Construction(), text) << '\n';
  if (deck.Construction() == dcConcreteFilled) {
    out << "  " << LookupText(text, {"R_FillMaterial", "Fill"}) << ": "
        << FillMaterialText(deck.FillMaterial(), text) << ", "
        << units.FillStrength().FormatPrecise(deck.FillStrength()) << ", "
        << Inches(deck.FillThickness(), units) << "\n";
  }
  out << "  Plan: max. length " << Feet(deck.MaxLength(), units) << ", max. width "
      << Feet(deck.MaxWidth(), units) << "\n";
  if (deck.CadKind() == TCadKind::None) {
    out << "  CAD background: none\n";
  } else {
    out << "  CAD background: " << (deck.CadKind() == TCadKind::DWG ? "DWG" : "DXF") << ", "
        << deck.CadData().size() << " bytes, " << Inches(deck.CadScale(), units)
        << " per drawing unit\n";
  }
}

std::string Restrictions(const TZone& zone) {
  std::vector<const char*> names;
  if (zone.FixDeckThickness()) names.push_back("deck thickness");
  if (zone.FixPattern()) names.push_back("pattern");
  if (zone.FixFrameFastener()) names.push_back("frame fastener");
  if (zone.FixSidelapCount()) names.push_back("number of sidelap connectors");
  if (zone.FixSidelapFastener()) names.push_back("sidelap connector");
  if (zone.FixSidelapSpacing()) names.push_back("sidelap spacing");
  std::string text;
  for (const char* name : names) text += (text.empty() ? "" : ", ") + std::string(name);
  return text;
}

void WriteZone(const TZone& zone, int number, const TDisplayUnits& units, const TTextLookup& text,
               std::ostream& out) {
  out << "  " << LookupText(text, {"R_Zone", "Zone"}) << " " << number << ": length "
      << Feet(zone.Length(), units) << ", shear "
      << units.Shear().FormatPrecise(zone.DesignShearLoad()) << ", net uplift "
      << units.Uplift().FormatPrecise(zone.NetUplift()) << "\n";
  if (!zone.HasSolution()) {
    out << "    No configuration\n";
  } else {
    const int gauge = zone.Gauge();
    out << "    Configuration: " << (gauge > 0 ? std::to_string(gauge) + " ga (" : "(")
        << Inches(zone.DeckThickness(), units) << "), pattern "
        << RecordText(zone.Pattern(), zone.Pattern() ? zone.Pattern()->Pattern : "")
        << ", frame fastener "
        << RecordText(zone.FrameFastener(), zone.FrameFastener() ? zone.FrameFastener()->Name : "")
        << ", sidelap connector "
        << RecordText(zone.SidelapFastener(),
                      zone.SidelapFastener() ? zone.SidelapFastener()->Name : "")
        << ", " << zone.SidelapsPerSpan() << " per span (spacing "
        << Inches(zone.SidelapSpacing(), units) << ")\n";
    if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
      out << "    Design shear " << units.Shear().FormatPrecise(result->DesignShear)
          << ", design uplift " << units.Uplift().FormatPrecise(result->DesignUplift) << ", "
          << VerdictWord(DesignVerdict(result)) << '\n';
    } else {
      out << "    No design result\n";
    }
    out << "    Cost " << Num(zone.TotalCost());
    if (zone.BestSolution() != nullptr) {
      out << " (best solution " << Num(zone.BestSolution()->TotalCost) << ", ratio "
          << Num(zone.CostRatio()) << ")";
    }
    out << '\n';
  }
  const int others = zone.OtherSolutions() ? zone.OtherSolutions()->Count() : 0;
  if (others > 0) out << "    Other solutions: " << others << '\n';
  const std::string restrictions = Restrictions(zone);
  if (!restrictions.empty()) out << "    Restrictions: " << restrictions << '\n';
}

void WriteArea(const TArea& area, int number, const TDisplayUnits& units, const TTextLookup& text,
               std::ostream& out) {
  out << LookupText(text, {"R_Area", "Area"}) << " " << number << ": "
      << FeetNumber(area.Length(), units) << " x " << Feet(area.Width(), units) << " at ("
      << FeetNumber(area.PositionX(), units) << ", " << Feet(area.PositionY(), units)
      << "), zones along " << (area.ZoneOrientation() == zoAlongLength ? "x" : "y") << '\n';
  out << "  " << LookupText(text, {"R_DeckPanel", "Deck panel"}) << ": "
      << PanelText(area.DeckPanel()) << ", panel width " << Inches(area.PanelWidth(), units) << ", "
      << PanelTypeReportText(area.PanelType(), text) << '\n';
  out << "  Support: " << SupportTypeText(area.SupportType(), text) << " at "
      << Feet(area.SupportSpacing(), units) << ", " << Inches(area.SupportThickness(), units)
      << " thick\n";
  out << "  Sidelap connectors tried: " << area.SidelapsFrom() << " to " << area.SidelapsTo()
      << " step " << area.SidelapsIncrement() << "; spacing "
      << Inches(area.SidelapSpacingFrom(), units) << " to "
      << Inches(area.SidelapSpacingTo(), units) << " step "
      << Inches(area.SidelapSpacingIncrement(), units) << "\n";
  for (int z = 0; z < area.ZoneCount(); ++z) WriteZone(area.Zones(z), z + 1, units, text, out);
  out << "  Total cost of the area: " << Num(area.TotalCost()) << '\n';
}

}  // namespace

void WriteProjectSummary(const TDiaProject& project, const TOutputContext& output,
                         std::ostream& out) {
  const TDisplayUnits units(output.Imperial());
  const TTextLookup text = output.Texts();
  WriteProjectTexts(project, text, out);
  WriteSettings(project.DesignSettings(), text, out);
  WriteDeck(project.Deck(), units, text, out);
  double total = 0;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) {
    const TArea& area = project.Deck().Areas(a);
    WriteArea(area, a + 1, units, text, out);
    total += area.TotalCost();
  }
  out << "Total cost: " << Num(total) << '\n';
}

}  // namespace vzdia::cli
