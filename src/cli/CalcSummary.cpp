#include "cli/CalcSummary.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "engine/SafetyFactors.h"

namespace vzdia::cli {

namespace {

const char* const kDesignMethods[] = {"LRFD", "ASD", "LSD"};
const char* const kLoadTypes[] = {"seismic", "wind", "other"};
const char* const kFillMaterials[] = {"Type I insulating concrete", "Type II insulating concrete",
                                      "lightweight concrete", "normal weight concrete"};

template <std::size_t N>
const char* NameOf(const char* const (&names)[N], unsigned value) {
  return value < N ? names[value] : "unknown";
}

std::string Num(double value, int decimals) {
  if (!std::isfinite(value)) return "-";
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::string Passed(bool ok) {
  return ok ? "OK" : "NOT OK";
}

class TSummaryWriter {
 public:
  TSummaryWriter(const TDiaDesignInput& input, const TDiaDesignResult& result)
      : input_(input), result_(result), sdi_(dynamic_cast<const TDiaDesignResultSDI*>(&result)) {}

  std::string Write() {
    WriteHeading();
    WriteConfiguration();
    WriteShear();
    if (input_.Construction == 0) WriteUplift();
    WriteChecks();
    out_ << "\nResult: " << (result_.IsOk() ? "PASS" : "FAIL") << '\n';
    return out_.str();
  }

 private:
  void Line(const char* label, const std::string& text) {
    out_ << "  " << std::left << std::setw(26) << label << text << '\n';
  }

  void WriteHeading() {
    out_ << "SDI diaphragm design: "
         << (input_.Construction == 0 ? "steel deck" : "concrete-filled deck") << ", "
         << NameOf(kDesignMethods, input_.DesignMethod) << ", "
         << NameOf(kLoadTypes, input_.RelevantLoads) << " loads\n";
  }

  std::string DeckText() const {
    std::string text = input_.Panel ? input_.Panel->PanelType : std::string("-");
    const int gauge = TDeckPanel::ThicknessToGauge(input_.Thickness);
    text += gauge > 0 ? ", " + std::to_string(gauge) + " gauge" : ", non-standard thickness";
    text += " (t = " + Num(input_.Thickness, 4) + " in.)";
    if (input_.Panel) {
      text += ", Fy " + Num(input_.Panel->F_yLimit, 0) + " ksi, Fu " +
              Num(input_.Panel->F_uLimit, 0) + " ksi";
    }
    return text;
  }

  void WriteConfiguration() {
    out_ << "\nConfiguration\n";
    Line("Deck panel", DeckText());
    if (input_.Construction == 1) {
      Line("Fill", Num(input_.FillMatThickness, 2) + " in. " +
                       NameOf(kFillMaterials, input_.FillMat) + ", f'c " +
                       Num(input_.FillMatCompStrength, 0) + " psi");
    }
    Line("Span", Num(input_.Span, 2) + " ft");
    Line("Frame fasteners", (input_.FrameFastener ? input_.FrameFastener->Name : "-") +
                                std::string(", pattern ") +
                                (input_.Pattern ? input_.Pattern->Pattern : "-"));
    Line("Sidelap connectors", (input_.SidelapFastener ? input_.SidelapFastener->Name : "-") +
                                   ", " + Num(input_.SidelapsPerSpan, 2) + " per span (" +
                                   Num(input_.SidelapSpacing(), 2) + " in. spacing)");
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
    out_ << "\nShear\n";
    Line("Design shear strength",
         Num(result_.DesignShear, 1) + " plf, required " + Num(result_.DiaphragmShear, 1) +
             " plf: " + Passed(!(result_.DiaphragmShear > result_.DesignShear)));
    if (sdi_ == nullptr) return;
    Line("Governing strength", GoverningStrength());
    if (input_.Construction == 0) {
      Line("Nominal strengths", "Sne " + Num(sdi_->Sne, 3) + ", Sni " + Num(sdi_->Sni, 3) +
                                    ", Snc " + Num(sdi_->Snc, 3) + ", Snb " + Num(sdi_->Snb, 3) +
                                    " klf");
    } else {
      Line("Nominal strength", "Sn " + Num(sdi_->Sn, 3) + " klf");
      Line("Perimeter fastener spacing", Num(sdi_->PerimeterDist, 2) + " in.");
    }
    Line("Fastener strengths", "Qf " + Num(sdi_->Qf, 3) + " kip, Qs " + Num(sdi_->Qs, 3) + " kip");
    Line("Stiffness G'", Num(sdi_->G, 2) + " kip/in.");
  }

  void WriteUplift() {
    out_ << "\nUplift\n";
    Line("Design uplift strength",
         Num(result_.DesignUplift, 1) + " psf, required " + Num(result_.NetUplift, 1) +
             " psf: " + Passed(!(result_.NetUplift > result_.DesignUplift)));
    if (sdi_ == nullptr) return;
    Line("Interaction utilization",
         Num(sdi_->UtilInter, 3) +
             (sdi_->Interaction ? " (interaction relevant)" : " (not relevant)") + ": " +
             Passed(sdi_->UtilInter <= 1.0));
  }

  void WriteChecks() {
    out_ << "\nChecks\n";
    Line("Sidelap gauge range",
         result_.SidelapGaugeFailed ? "outside the connector's range" : "ok");
    if (sdi_ == nullptr || input_.Construction != 0) return;
    std::string scope = result_.SDIScopeFailed ? "outside the SDI recommendation" : "ok";
    if (sdi_->MinSidelapSpacing > 0) {
      scope += " (minimum spacing " + Num(sdi_->MinSidelapSpacing, 2) + " in.)";
    }
    Line("SDI sidelap spacing", scope);
    Line("Correlation data", sdi_->CorrelationUsed
                                 ? "used (factor " + Num(sdi_->CorrelationFactor, 3) + ")"
                                 : "not used");
  }

  const TDiaDesignInput& input_;
  const TDiaDesignResult& result_;
  const TDiaDesignResultSDI* sdi_;
  std::ostringstream out_;
};

}  // namespace

std::string FormatCalcSummary(const TDiaDesignInput& input, const TDiaDesignResult* result) {
  if (result == nullptr) {
    return "No result: the calculation covers steel deck (construction 0) and concrete-filled "
           "deck (construction 1) only.\n";
  }
  return TSummaryWriter(input, *result).Write();
}

}  // namespace vzdia::cli
