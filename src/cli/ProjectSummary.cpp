#include "cli/ProjectSummary.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "app/DisplayUnits.h"
#include "cli/OutputContext.h"
#include "data/UnitConv.h"

namespace vzdia::cli {

namespace {

std::string Num(double value) {
  if (std::isnan(value)) return "-";
  std::ostringstream text;
  text.precision(6);
  text << value;
  return text.str();
}

template <std::size_t N>
std::string Name(const std::array<const char*, N>& names, std::uint8_t value) {
  return value < N ? names[value] : "(" + std::to_string(value) + ")";
}

// A text with a locale key and its English form for output without a locale database.
struct TKeyedText {
  const char* Key;
  const char* English;
};

template <std::size_t N>
std::string Name(const std::array<TKeyedText, N>& names, std::uint8_t value,
                 const TOutputContext& output) {
  if (value >= N) return "(" + std::to_string(value) + ")";
  return output.Text(names[value].Key, names[value].English);
}

// Unit indexes of the unit families (data/UnitConv.h).
constexpr int kM = 0, kMM = 1, kIn = 4, kFt = 5;
constexpr int kNPerMM = 2, kPlf = 4;
constexpr int kNPerMM2 = 1, kKNPerM2 = 3, kPsi = 4, kPsf = 6;

// A model value with its unit: as stored in US units, or converted to the SI unit.
std::string Measure(double value, TUnitFamily family, int modelUnit, int siUnit,
                    const TOutputContext& output) {
  const int unit = output.Imperial() ? modelUnit : siUnit;
  return Num(static_cast<double>(Convert(family, modelUnit, unit, value))) + " " +
         TDisplayQuantity{family, modelUnit, unit, 0}.PlainLabel();
}
std::string Feet(double value, const TOutputContext& output) {
  return Measure(value, TUnitFamily::Length, kFt, kM, output);
}
std::string Inches(double value, const TOutputContext& output) {
  return Measure(value, TUnitFamily::Length, kIn, kMM, output);
}
std::string Shear(double value, const TOutputContext& output) {
  return Measure(value, TUnitFamily::ForcePerLength, kPlf, kNPerMM, output);
}
std::string Uplift(double value, const TOutputContext& output) {
  return Measure(value, TUnitFamily::Stress, kPsf, kKNPerM2, output);
}
// The bare number of a plan length in the output's unit, for "L x W ft".
std::string FeetNumber(double value, const TOutputContext& output) {
  return Num(
      static_cast<double>(Convert(TUnitFamily::Length, kFt, output.Imperial() ? kFt : kM, value)));
}

constexpr std::array<const char*, 3> kDesignMethods{"LRFD", "ASD", "LSD (CAN)"};
constexpr std::array<const char*, 3> kLoads{"Seismic", "Wind", "Other"};
constexpr std::array<const char*, 3> kJobSizes{"< 5000 sq. ft.", "5000 - 50000 sq. ft.",
                                               "> 50000 sq. ft."};
constexpr std::array<const char*, 3> kLaborTypes{"Average", "Open shop labor", "Union shop labor"};
constexpr std::array<TKeyedText, 2> kConstructions{
    {{"R_DeckConstr_Steel", "Steel deck"}, {"R_DeckConstr_Con", "Concrete-filled deck"}}};
constexpr std::array<TKeyedText, 4> kFillMaterials{
    {{"R_CfdFillMat_Typ1", "Type I Insulating Concrete"},
     {"R_CfdFillMat_Typ2", "Type II Insulating Concrete"},
     {"R_CfdFillMat_LWSC", "Lightweight Concrete"},
     {"R_CfdFillMat_NWSC", "Normal Weight Concrete"}}};
constexpr std::array<TKeyedText, 2> kSupports{
    {{"R_SuppConst_BarJoists", "Bar Joists"},
     {"R_SuppConst_StructSteel", "Structural Steel Members"}}};
constexpr std::array<TKeyedText, 2> kPanelTypes{
    {{"R_PanelType_Nestable", "Nestable"}, {"R_PanelType_Interlocking", "Interlocking"}}};

// Days since 1899-12-30 as yyyy-mm-dd.
std::string DateText(double days) {
  if (days == 0 || !std::isfinite(days)) return "-";
  // Days from 1970-01-01, then the civil calendar (proleptic Gregorian).
  long long z = static_cast<long long>(std::floor(days)) - 25569 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  std::ostringstream text;
  text << std::setfill('0') << std::setw(4) << year << '-' << std::setw(2) << month << '-'
       << std::setw(2) << day;
  return text.str();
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

void WriteProjectTexts(const TDiaProject& project, const TOutputContext& output,
                       std::ostream& out) {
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
  out << output.Text("R_ProjectName", "Project") << ": " << project.Text(F::ProjectTitle) << '\n';
  for (const auto& [field, label] : kLabels) {
    if (project.Text(field).empty()) continue;
    out << "  " << output.Text(label.Key, label.English) << ": " << project.Text(field) << '\n';
  }
  out << "  " << output.Text("R_Date", "Date") << ": " << DateText(project.Date()) << '\n';
}

void WriteSettings(const TDesignSettings& settings, const TOutputContext& output,
                   std::ostream& out) {
  out << output.Text("R_DesignSettings", "Design settings") << ": "
      << Name(kDesignMethods, settings.DesignMethod()) << ", relevant loads "
      << Name(kLoads, settings.RelevantLoads()) << ", job size "
      << Name(kJobSizes, settings.JobSize()) << ", labor type "
      << Name(kLaborTypes, settings.LaborType()) << '\n';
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

void WriteDeck(const TDeck& deck, const TOutputContext& output, std::ostream& out) {
  out << "Deck: " << Name(kConstructions, deck.Construction(), output) << '\n';
  if (deck.Construction() == 1) {
    out << "  " << output.Text("R_FillMaterial", "Fill") << ": "
        << Name(kFillMaterials, deck.FillMaterial(), output) << ", "
        << Measure(deck.FillStrength(), TUnitFamily::Stress, kPsi, kNPerMM2, output) << ", "
        << Inches(deck.FillThickness(), output) << "\n";
  }
  out << "  Plan: max. length " << Feet(deck.MaxLength(), output) << ", max. width "
      << Feet(deck.MaxWidth(), output) << "\n";
  if (deck.CadKind() == TCadKind::None) {
    out << "  CAD background: none\n";
  } else {
    out << "  CAD background: " << (deck.CadKind() == TCadKind::DWG ? "DWG" : "DXF") << ", "
        << deck.CadData().size() << " bytes, " << Inches(deck.CadScale(), output)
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

std::string Verdict(const TDiaDesignResultSDI& result) {
  try {
    return result.IsOk() ? "OK" : "NOT OK";
  } catch (const Exception&) {
    return "-";
  }
}

void WriteZone(const TZone& zone, int number, const TOutputContext& output, std::ostream& out) {
  out << "  " << output.Text("R_Zone", "Zone") << " " << number << ": length "
      << Feet(zone.Length(), output) << ", shear " << Shear(zone.DesignShearLoad(), output)
      << ", net uplift " << Uplift(zone.NetUplift(), output) << "\n";
  if (!zone.HasSolution()) {
    out << "    No configuration\n";
  } else {
    const int gauge = zone.Gauge();
    out << "    Configuration: " << (gauge > 0 ? std::to_string(gauge) + " ga (" : "(")
        << Inches(zone.DeckThickness(), output) << "), pattern "
        << RecordText(zone.Pattern(), zone.Pattern() ? zone.Pattern()->Pattern : "")
        << ", frame fastener "
        << RecordText(zone.FrameFastener(), zone.FrameFastener() ? zone.FrameFastener()->Name : "")
        << ", sidelap connector "
        << RecordText(zone.SidelapFastener(),
                      zone.SidelapFastener() ? zone.SidelapFastener()->Name : "")
        << ", " << zone.SidelapsPerSpan() << " per span (spacing "
        << Inches(zone.SidelapSpacing(), output) << ")\n";
    if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
      out << "    Design shear " << Shear(result->DesignShear, output) << ", design uplift "
          << Uplift(result->DesignUplift, output) << ", " << Verdict(*result) << '\n';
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

void WriteArea(const TArea& area, int number, const TOutputContext& output, std::ostream& out) {
  out << output.Text("R_Area", "Area") << " " << number << ": " << FeetNumber(area.Length(), output)
      << " x " << Feet(area.Width(), output) << " at (" << FeetNumber(area.PositionX(), output)
      << ", " << Feet(area.PositionY(), output) << "), zones along "
      << (area.ZoneOrientation() == 0 ? "x" : "y") << '\n';
  out << "  " << output.Text("R_DeckPanel", "Deck panel") << ": " << PanelText(area.DeckPanel())
      << ", panel width " << Inches(area.PanelWidth(), output) << ", "
      << Name(kPanelTypes, area.PanelType(), output) << '\n';
  out << "  Support: " << Name(kSupports, area.SupportType(), output) << " at "
      << Feet(area.SupportSpacing(), output) << ", " << Inches(area.SupportThickness(), output)
      << " thick\n";
  out << "  Sidelap connectors tried: " << area.SidelapsFrom() << " to " << area.SidelapsTo()
      << " step " << area.SidelapsIncrement() << "; spacing "
      << Inches(area.SidelapSpacingFrom(), output) << " to "
      << Inches(area.SidelapSpacingTo(), output) << " step "
      << Inches(area.SidelapSpacingIncrement(), output) << "\n";
  for (int z = 0; z < area.ZoneCount(); ++z) WriteZone(area.Zones(z), z + 1, output, out);
  out << "  Total cost of the area: " << Num(area.TotalCost()) << '\n';
}

}  // namespace

void WriteProjectSummary(const TDiaProject& project, const TOutputContext& output,
                         std::ostream& out) {
  WriteProjectTexts(project, output, out);
  WriteSettings(project.DesignSettings(), output, out);
  WriteDeck(project.Deck(), output, out);
  double total = 0;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) {
    const TArea& area = project.Deck().Areas(a);
    WriteArea(area, a + 1, output, out);
    total += area.TotalCost();
  }
  out << "Total cost: " << Num(total) << '\n';
}

}  // namespace vzdia::cli
