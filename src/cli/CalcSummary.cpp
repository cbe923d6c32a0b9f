#include "cli/CalcSummary.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/DisplayUnits.h"
#include "cli/OutputContext.h"
#include "data/UnitConv.h"
#include "engine/SafetyFactors.h"

namespace vzdia::cli {

namespace {

const char* const kDesignMethods[] = {"LRFD", "ASD", "LSD"};

struct TKeyedText {
  const char* Key;
  const char* English;
};
const TKeyedText kLoadTypes[] = {{"R_RelevantLoads_Seismic", "seismic loads"},
                                 {"R_RelevantLoads_Wind", "wind loads"},
                                 {"R_RelevantLoads_Other", "other loads"}};
const TKeyedText kFillMaterials[] = {{"R_CfdFillMat_Typ1", "Type I insulating concrete"},
                                     {"R_CfdFillMat_Typ2", "Type II insulating concrete"},
                                     {"R_CfdFillMat_LWSC", "lightweight concrete"},
                                     {"R_CfdFillMat_NWSC", "normal weight concrete"}};

template <std::size_t N>
const char* NameOf(const char* const (&names)[N], unsigned value) {
  return value < N ? names[value] : "unknown";
}

// A value held in a model unit, shown in US customary or SI units.
struct TQuantity {
  TUnitFamily Family;
  int ModelUnit;
  int ImperialDecimals;
  int SIUnit;
  int SIDecimals;

  TDisplayQuantity In(bool imperial) const {
    return imperial ? TDisplayQuantity{Family, ModelUnit, ModelUnit, ImperialDecimals}
                    : TDisplayQuantity{Family, ModelUnit, SIUnit, SIDecimals};
  }
};

constexpr TQuantity kThickness{TUnitFamily::Length, 4, 4, 1, 2};             // in. | mm
constexpr TQuantity kSteelStrength{TUnitFamily::Stress, 5, 0, 1, 0};         // ksi | N/mm²
constexpr TQuantity kFillThickness{TUnitFamily::Length, 4, 2, 1, 0};         // in. | mm
constexpr TQuantity kConcreteStrength{TUnitFamily::Stress, 4, 0, 1, 1};      // psi | N/mm²
constexpr TQuantity kSpan{TUnitFamily::Length, 5, 2, 0, 3};                  // ft | m
constexpr TQuantity kSpacing{TUnitFamily::Length, 4, 2, 1, 0};               // in. | mm
constexpr TQuantity kShear{TUnitFamily::ForcePerLength, 4, 1, 2, 2};         // plf | N/mm
constexpr TQuantity kUplift{TUnitFamily::Stress, 6, 1, 3, 3};                // psf | kN/m²
constexpr TQuantity kNominalShear{TUnitFamily::ForcePerLength, 5, 3, 2, 2};  // kip/ft | N/mm
constexpr TQuantity kFastenerStrength{TUnitFamily::Force, 3, 3, 1, 2};       // kip | kN
constexpr TQuantity kStiffness{TUnitFamily::ForcePerLength, 6, 2, 3, 3};     // kip/in. | kN/mm

std::string Num(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  return FormatFixed(value, decimals);
}

std::string Passed(bool ok) {
  return ok ? "OK" : "NOT OK";
}

std::size_t DisplayWidth(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

class TSummaryWriter {
 public:
  TSummaryWriter(const TDiaDesignInput& input, const TDiaDesignResult& result,
                 const TOutputContext& output)
      : input_(input),
        result_(result),
        sdi_(dynamic_cast<const TDiaDesignResultSDI*>(&result)),
        output_(output),
        imperial_(output.Imperial()) {}

  std::string Write() {
    WriteHeading();
    WriteConfiguration();
    WriteShear();
    if (input_.Construction == 0) WriteUplift();
    WriteChecks();
    std::ostringstream out;
    std::size_t width = kMinLabelWidth;
    for (const auto& entry : entries_) width = std::max(width, DisplayWidth(entry.Label) + 2);
    for (const auto& entry : entries_) {
      if (entry.Heading) {
        out << entry.Text << '\n';
        continue;
      }
      out << "  " << entry.Label << std::string(width - DisplayWidth(entry.Label), ' ')
          << entry.Text << '\n';
    }
    out << "\nResult: " << (result_.IsOk() ? "PASS" : "FAIL") << '\n';
    return out.str();
  }

 private:
  static constexpr std::size_t kMinLabelWidth = 26;

  struct TEntry {
    bool Heading;
    std::string Label, Text;
  };

  std::string T(const char* key, const char* english) const { return output_.Text(key, english); }
  std::string T(const TKeyedText& text) const { return T(text.Key, text.English); }
  template <std::size_t N>
  std::string T(const TKeyedText (&texts)[N], unsigned value) const {
    return value < N ? T(texts[value]) : std::string("unknown");
  }

  // With the unit, or without it to share one unit among several values.
  std::string Value(const TQuantity& quantity, double value, bool withUnit = true) const {
    if (!std::isfinite(value)) return "-";
    return quantity.In(imperial_).Format(value, withUnit);
  }
  std::string Unit(const TQuantity& quantity) const { return quantity.In(imperial_).PlainLabel(); }

  void Heading(const std::string& text) { entries_.push_back({true, "", text}); }
  void Line(const std::string& label, const std::string& text) {
    entries_.push_back({false, label, text});
  }

  void WriteHeading() {
    Heading("SDI diaphragm design: " +
            (input_.Construction == 0 ? T("R_DeckConstr_Steel", "steel deck")
                                      : T("R_DeckConstr_Con", "concrete-filled deck")) +
            ", " + NameOf(kDesignMethods, input_.DesignMethod) + ", " +
            T(kLoadTypes, input_.RelevantLoads));
  }

  std::string DeckText() const {
    std::string text = input_.Panel ? input_.Panel->PanelType : std::string("-");
    const int gauge = TDeckPanel::ThicknessToGauge(input_.Thickness);
    text += gauge > 0 ? ", " + std::to_string(gauge) + " " + T("R_Gauge", "gauge")
                      : ", non-standard thickness";
    text += " (t = " + Value(kThickness, input_.Thickness) + ")";
    if (input_.Panel) {
      text += ", Fy " + Value(kSteelStrength, input_.Panel->F_yLimit) + ", Fu " +
              Value(kSteelStrength, input_.Panel->F_uLimit);
    }
    return text;
  }

  void WriteConfiguration() {
    Heading("");
    Heading(T("R_ConfigDrawing", "Configuration"));
    Line(T("R_DeckPanel", "Deck panel"), DeckText());
    if (input_.Construction == 1) {
      Line(T("R_FillMaterial", "Fill"), Value(kFillThickness, input_.FillMatThickness) + " " +
                                            T(kFillMaterials, input_.FillMat) + ", f'c " +
                                            Value(kConcreteStrength, input_.FillMatCompStrength));
    }
    Line(T("R_SupportSpacing", "Span"), Value(kSpan, input_.Span));
    Line(T("R_FrameFastener", "Frame fasteners"),
         (input_.FrameFastener ? input_.FrameFastener->Name : "-") + std::string(", pattern ") +
             (input_.Pattern ? input_.Pattern->Pattern : "-"));
    Line(T("R_SidelapConnector", "Sidelap connectors"),
         (input_.SidelapFastener ? input_.SidelapFastener->Name : "-") + ", " +
             Num(input_.SidelapsPerSpan, 2) + " per span (" +
             Value(kSpacing, input_.SidelapSpacing()) + " spacing)");
  }

  // Which strength gives the design shear: uplift, buckling or the weakest connection limit.
  std::string GoverningStrength() const {
    const TDiaDesignResultSDI& r = *sdi_;
    if (r.Interaction && r.DesignShear == 0 && r.NetUplift >= r.DesignUplift) {
      return "net uplift reaches the design uplift strength (shear strength 0)";
    }
    if (input_.Construction != 0) return "Sn, connections and fill";
    const TDiaSafetyFactorTable* factors = input_.SafetyFactors;
    if (factors != nullptr && input_.FrameFastener != nullptr) {
      const double phi = factors->GetFactor(input_.RelevantLoads, input_.FrameFastener->IsWeld,
                                            input_.Construction);
      const double connections = ApplyFactor(r.Sn, phi, input_.DesignMethod);
      const double buckling = ApplyFactor(r.Snb, factors->GetBucklingFactor(), input_.DesignMethod);
      if (buckling <= connections) return "Snb, panel buckling";
    }
    std::string governing = "Sne, edge panel";
    double smallest = r.Sne;
    if (r.Sni < smallest) {
      governing = "Sni, interior panel";
      smallest = r.Sni;
    }
    if (r.Snc < smallest) governing = "Snc, corner fasteners";
    if (r.CorrelationUsed) governing += ", times the correlation factor";
    return governing;
  }

  void WriteShear() {
    Heading("");
    Heading("Shear");
    Line(T("R_DesignShear", "Design shear strength"),
         Value(kShear, result_.DesignShear) + ", required " +
             Value(kShear, result_.DiaphragmShear) + ": " +
             Passed(!(result_.DiaphragmShear > result_.DesignShear)));
    if (sdi_ == nullptr) return;
    Line(T("R_GoverningStrength", "Governing strength"), GoverningStrength());
    if (input_.Construction == 0) {
      Line(T("R_ShearStrength", "Nominal strengths"),
           "Sne " + Value(kNominalShear, sdi_->Sne, false) + ", Sni " +
               Value(kNominalShear, sdi_->Sni, false) + ", Snc " +
               Value(kNominalShear, sdi_->Snc, false) + ", Snb " +
               Value(kNominalShear, sdi_->Snb, false) + " " + Unit(kNominalShear));
    } else {
      Line(T("R_ShearStrength", "Nominal strength"), "Sn " + Value(kNominalShear, sdi_->Sn));
      Line(T("R_PerimeterSpacing", "Perimeter fastener spacing"),
           Value(kSpacing, sdi_->PerimeterDist));
    }
    Line("Fastener strengths",
         "Qf " + Value(kFastenerStrength, sdi_->Qf) + ", Qs " + Value(kFastenerStrength, sdi_->Qs));
    Line(T("R_Stiffness", "Stiffness G'"), Value(kStiffness, sdi_->G));
  }

  void WriteUplift() {
    Heading("");
    Heading("Uplift");
    Line(T("R_DesignUplift", "Design uplift strength"),
         Value(kUplift, result_.DesignUplift) + ", required " + Value(kUplift, result_.NetUplift) +
             ": " + Passed(!(result_.NetUplift > result_.DesignUplift)));
    if (sdi_ == nullptr) return;
    Line(T("R_Interaction", "Interaction utilization"),
         Num(sdi_->UtilInter, 3) +
             (sdi_->Interaction ? " (interaction relevant)" : " (not relevant)") + ": " +
             Passed(sdi_->UtilInter <= 1.0));
  }

  void WriteChecks() {
    Heading("");
    Heading("Checks");
    Line("Sidelap gauge range",
         result_.SidelapGaugeFailed ? "outside the connector's range" : "ok");
    if (sdi_ == nullptr || input_.Construction != 0) return;
    std::string scope = result_.SDIScopeFailed ? "outside the SDI recommendation" : "ok";
    if (sdi_->MinSidelapSpacing > 0) {
      scope += " (minimum spacing " + Value(kSpacing, sdi_->MinSidelapSpacing) + ")";
    }
    Line("SDI sidelap spacing", scope);
    Line(T("R_CorrelationDataUsed", "Correlation data"),
         sdi_->CorrelationUsed ? T("R_Yes", "used") + " (" + T("R_CorrelationFactor", "factor") +
                                     " " + Num(sdi_->CorrelationFactor, 3) + ")"
                               : T("R_No", "not used"));
  }

  const TDiaDesignInput& input_;
  const TDiaDesignResult& result_;
  const TDiaDesignResultSDI* sdi_;
  const TOutputContext& output_;
  const bool imperial_;
  std::vector<TEntry> entries_;
};

}  // namespace

std::string FormatCalcSummary(const TDiaDesignInput& input, const TDiaDesignResult* result,
                              const TOutputContext& output) {
  if (result == nullptr) {
    return "No result: the calculation covers steel deck (construction 0) and concrete-filled "
           "deck (construction 1) only.\n";
  }
  return TSummaryWriter(input, *result, output).Write();
}

}  // namespace vzdia::cli
