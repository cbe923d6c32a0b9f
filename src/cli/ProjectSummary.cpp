#include "cli/ProjectSummary.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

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

constexpr std::array<const char*, 3> kDesignMethods{"LRFD", "ASD", "LSD (CAN)"};
constexpr std::array<const char*, 3> kLoads{"Seismic", "Wind", "Other"};
constexpr std::array<const char*, 3> kJobSizes{"< 5000 sq. ft.", "5000 - 50000 sq. ft.",
                                               "> 50000 sq. ft."};
constexpr std::array<const char*, 3> kLaborTypes{"Average", "Open shop labor", "Union shop labor"};
constexpr std::array<const char*, 2> kConstructions{"Steel deck", "Concrete-filled deck"};
constexpr std::array<const char*, 4> kFillMaterials{
    "Type I Insulating Concrete", "Type II Insulating Concrete", "Lightweight Concrete",
    "Normal Weight Concrete"};
constexpr std::array<const char*, 2> kSupports{"Bar Joists", "Structural Steel Members"};
constexpr std::array<const char*, 2> kPanelTypes{"Nestable", "Interlocking"};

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

void WriteProjectTexts(const TDiaProject& project, std::ostream& out) {
  using F = TDiaProject::Field;
  struct Label {
    F field;
    const char* label;
  };
  constexpr std::array<Label, 13> kLabels{{{F::ProjectNumber, "Project number"},
                                           {F::Company, "Company"},
                                           {F::Contact, "Contact"},
                                           {F::Address, "Address"},
                                           {F::Phone, "Phone"},
                                           {F::Fax, "Fax"},
                                           {F::EMail, "e-Mail"},
                                           {F::ContractNumber, "Contract number"},
                                           {F::PlanSheetNumber, "Structural plan sheet number"},
                                           {F::DesignedBy, "Designed by"},
                                           {F::CheckedBy, "Checked by"},
                                           {F::ReportComments, "Report comments"},
                                           {F::Notes, "Notes"}}};
  out << "Project: " << project.Text(F::ProjectTitle) << '\n';
  for (const auto& [field, label] : kLabels) {
    if (!project.Text(field).empty()) out << "  " << label << ": " << project.Text(field) << '\n';
  }
  out << "  Date: " << DateText(project.Date()) << '\n';
}

void WriteSettings(const TDesignSettings& settings, std::ostream& out) {
  out << "Design settings: " << Name(kDesignMethods, settings.DesignMethod()) << ", relevant loads "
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

void WriteDeck(const TDeck& deck, std::ostream& out) {
  out << "Deck: " << Name(kConstructions, deck.Construction()) << '\n';
  if (deck.Construction() == 1) {
    out << "  Fill: " << Name(kFillMaterials, deck.FillMaterial()) << ", "
        << Num(deck.FillStrength()) << " psi, " << Num(deck.FillThickness()) << " in.\n";
  }
  out << "  Plan: max. length " << Num(deck.MaxLength()) << " ft, max. width "
      << Num(deck.MaxWidth()) << " ft\n";
  if (deck.CadKind() == TCadKind::None) {
    out << "  CAD background: none\n";
  } else {
    out << "  CAD background: " << (deck.CadKind() == TCadKind::DWG ? "DWG" : "DXF") << ", "
        << deck.CadData().size() << " bytes, " << Num(deck.CadScale()) << " in. per drawing unit\n";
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

void WriteZone(const TZone& zone, int number, std::ostream& out) {
  out << "  Zone " << number << ": length " << Num(zone.Length()) << " ft, shear "
      << Num(zone.DesignShearLoad()) << " plf, net uplift " << Num(zone.NetUplift()) << " psf\n";
  if (!zone.HasSolution()) {
    out << "    No configuration\n";
  } else {
    const int gauge = zone.Gauge();
    out << "    Configuration: " << (gauge > 0 ? std::to_string(gauge) + " ga (" : "(")
        << Num(zone.DeckThickness()) << " in.), pattern "
        << RecordText(zone.Pattern(), zone.Pattern() ? zone.Pattern()->Pattern : "")
        << ", frame fastener "
        << RecordText(zone.FrameFastener(), zone.FrameFastener() ? zone.FrameFastener()->Name : "")
        << ", sidelap connector "
        << RecordText(zone.SidelapFastener(),
                      zone.SidelapFastener() ? zone.SidelapFastener()->Name : "")
        << ", " << zone.SidelapsPerSpan() << " per span (spacing " << Num(zone.SidelapSpacing())
        << " in.)\n";
    if (const TDiaDesignResultSDI* result = zone.DesignResult()) {
      out << "    Design shear " << Num(result->DesignShear) << " plf, design uplift "
          << Num(result->DesignUplift) << " psf, " << Verdict(*result) << '\n';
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

void WriteArea(const TArea& area, int number, std::ostream& out) {
  out << "Area " << number << ": " << Num(area.Length()) << " x " << Num(area.Width()) << " ft at ("
      << Num(area.PositionX()) << ", " << Num(area.PositionY()) << ") ft, zones along "
      << (area.ZoneOrientation() == 0 ? "x" : "y") << '\n';
  out << "  Deck panel: " << PanelText(area.DeckPanel()) << ", panel width "
      << Num(area.PanelWidth()) << " in., " << Name(kPanelTypes, area.PanelType()) << '\n';
  out << "  Support: " << Name(kSupports, area.SupportType()) << " at "
      << Num(area.SupportSpacing()) << " ft, " << Num(area.SupportThickness()) << " in. thick\n";
  out << "  Sidelap connectors tried: " << area.SidelapsFrom() << " to " << area.SidelapsTo()
      << " step " << area.SidelapsIncrement() << "; spacing " << Num(area.SidelapSpacingFrom())
      << " to " << Num(area.SidelapSpacingTo()) << " step " << Num(area.SidelapSpacingIncrement())
      << " in.\n";
  for (int z = 0; z < area.ZoneCount(); ++z) WriteZone(area.Zones(z), z + 1, out);
  out << "  Total cost of the area: " << Num(area.TotalCost()) << '\n';
}

}  // namespace

void WriteProjectSummary(const TDiaProject& project, std::ostream& out) {
  WriteProjectTexts(project, out);
  WriteSettings(project.DesignSettings(), out);
  WriteDeck(project.Deck(), out);
  double total = 0;
  for (int a = 0; a < project.Deck().AreaCount(); ++a) {
    const TArea& area = project.Deck().Areas(a);
    WriteArea(area, a + 1, out);
    total += area.TotalCost();
  }
  out << "Total cost: " << Num(total) << '\n';
}

}  // namespace vzdia::cli
