/*
 * Builds the text summary of one diaphragm design. TSummaryWriter collects headings and
 * label/value entries section by section: configuration, shear, uplift for steel deck only, and
 * checks. It then lays them out in one pass with aligned values and ends with the verdict. Lines
 * that only an SDI result can fill are skipped when the result is of another kind.
 */
#include "cli/CalcSummary.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

namespace {

class TSummaryWriter {
 public:
  TSummaryWriter(const TDiaDesignInput& input, const TDiaDesignResult& result,
                 const TOutputContext& output)
      : input_(input),
        result_(result),
        sdi_(dynamic_cast<const TDiaDesignResultSDI*>(&result)),
        output_(output),
        units_(output.Imperial()) {}

  std::string Write() {
    WriteHeading();
    WriteConfiguration();
    WriteShear();
    if (input_.Construction == dcSteelDeck) WriteUplift();
    WriteChecks();
    std::ostringstream out;
    std::size_t width = kMinLabelWidth;
    // The value column starts two columns past the widest label's display width, and at least 26
    // columns in. A label 30 columns wide puts every value 32 columns after the two-space indent.
    for (const auto& entry : entries_) width = std::max(width, DisplayWidth(entry.Label) + 2);
    for (const auto& entry : entries_) {
      // Headings are printed without indent or padding; an empty heading gives a blank line
      // between sections.
      if (entry.Heading) {
        out << entry.Text << '\n';
        continue;
      }
      out << "  " << entry.Label << std::string(width - DisplayWidth(entry.Label), ' ')
          << entry.Text << '\n';
    }
    out << "\n"
        << T("R_CalcResult", "Result") << ": " << VerdictWord(DesignVerdict(&result_)) << '\n';
    return out.str();
  }

 private:
  static constexpr std::size_t kMinLabelWidth = 26;

  struct TEntry {
    bool Heading;
    std::string Label, Text;
  };

  // Looks the key up in the output's language, with the English text as the fallback.
  std::string T(const char* key, const char* english) const {
    return LookupText(output_.Texts(), {key, english});
  }
  // An empty catalog name prints as a dash.
  static std::string NameOrDash(const std::string& name) { return name.empty() ? "-" : name; }
  static std::string Passed(bool ok) { return VerdictWord(ok ? TVerdict::Ok : TVerdict::NotOk); }

  // With the unit, or without it to share one unit among several values.
  static std::string Value(const TDisplayQuantity& quantity, double value, bool withUnit = true) {
    // NaN or infinite values show as a dash.
    if (!std::isfinite(value)) return "-";
    return quantity.Format(value, withUnit);
  }

  void Heading(const std::string& text) { entries_.push_back({true, "", text}); }
  void Line(const std::string& label, const std::string& text) {
    entries_.push_back({false, label, text});
  }

  // The input's enumeration fields are cast to their enum types for the text lookups.
  void WriteHeading() {
    const TTextLookup text = output_.Texts();
    Heading(T("R_SdiDiaphragmDesign", "SDI diaphragm design") + ": " +
            ConstructionText(static_cast<TDeckConstruction>(input_.Construction), text) + ", " +
            DesignMethodText(static_cast<TDesignMethod>(input_.DesignMethod)) + ", " +
            LoadTypeText(static_cast<TLoadType>(input_.RelevantLoads), text));
  }

  std::string DeckText() const {
    std::string text = NameOrDash(DeckPanelName(input_.Panel));
    // A thickness that maps to no gauge (ThicknessToGauge not above zero) is named non-standard;
    // the thickness itself is shown either way.
    const bool gauge = TDeckPanel::ThicknessToGauge(input_.Thickness) > 0;
    text += ", " + (gauge ? GaugeText(input_.Thickness)
                          : T("R_NonStandardThickness", "non-standard thickness"));
    text += " (t = " + DeckThicknessText(input_.Thickness, units_.Imperial()) + ")";
    // The yield and tensile strengths come from the panel record, so they are left out when there
    // is none.
    if (input_.Panel) {
      text += ", Fy " + Value(units_.SteelStrength(), input_.Panel->F_yLimit) + ", Fu " +
              Value(units_.SteelStrength(), input_.Panel->F_uLimit);
    }
    return text;
  }

  void WriteConfiguration() {
    Heading("");
    Heading(T("R_ConfigDrawing", "Configuration"));
    Line(T("R_DeckPanel", "Deck panel"), DeckText());
    // Only concrete-filled deck has a fill line.
    if (input_.Construction == dcConcreteFilled) {
      Line(T("R_FillMaterial", "Fill"),
           Value(units_.DetailFillThickness(), input_.FillMatThickness) + " " +
               FillMaterialText(static_cast<TFillMaterial>(input_.FillMat), output_.Texts()) +
               ", f'c " + Value(units_.DetailFillStrength(), input_.FillMatCompStrength));
    }
    Line(T("R_SupportSpacing", "Span"), Value(units_.DetailSpan(), input_.Span));
    // A missing fastener or pattern name falls back to a dash.
    Line(T("R_FrameFastener", "Frame fasteners"),
         NameOrDash(FastenerName(input_.FrameFastener)) + ", " + T("R_PatternLower", "pattern") +
             " " + NameOrDash(PatternName(input_.Pattern, units_.Imperial())));
    Line(T("R_SidelapConnector", "Sidelap connectors"),
         NameOrDash(FastenerName(input_.SidelapFastener)) + ", " +
             SidelapCountText(input_.SidelapsPerSpan) + " " + T("R_PerSpan", "per span") + " (" +
             Value(units_.DetailSpacing(), input_.SidelapSpacing()) + " " +
             T("R_SpacingLower", "spacing") + ")");
  }

  void WriteShear() {
    Heading("");
    Heading(T("R_ShearHeading", "Shear"));
    Line(T("R_DesignShear", "Design shear strength"),
         Value(units_.DetailShear(), result_.DesignShear) + ", " + T("R_Required", "required") +
             " " + Value(units_.DetailShear(), result_.DiaphragmShear) + ": " +
             Passed(!reasons_.Shear));
    if (sdi_ == nullptr) return;
    Line(T("R_GoverningStrength", "Governing strength"),
         GoverningStrengthText(GoverningStrength(input_, *sdi_), output_.Texts()));
    // Steel deck lists its four nominal strengths with the unit label once at the end.
    // Concrete-filled deck shows one nominal strength and the perimeter spacing.
    if (input_.Construction == dcSteelDeck) {
      const TDisplayQuantity nominal = units_.NominalShear();
      Line(T("R_ShearStrength", "Nominal strengths"),
           "Sne " + Value(nominal, sdi_->Sne, false) + ", Sni " + Value(nominal, sdi_->Sni, false) +
               ", Snc " + Value(nominal, sdi_->Snc, false) + ", Snb " +
               Value(nominal, sdi_->Snb, false) + " " + nominal.PlainLabel());
    } else {
      Line(T("R_ShearStrength", "Nominal strength"),
           "Sn " + Value(units_.NominalShear(), sdi_->Sn));
      Line(T("R_PerimeterSpacing", "Perimeter fastener spacing"),
           Value(units_.DetailSpacing(), sdi_->PerimeterDist));
    }
    Line(T("R_FastenerStrengths", "Fastener strengths"),
         "Qf " + Value(units_.FastenerStrength(), sdi_->Qf) + ", Qs " +
             Value(units_.FastenerStrength(), sdi_->Qs));
    Line(T("R_Stiffness", "Stiffness G'"), Value(units_.Stiffness(), sdi_->G));
  }

  void WriteUplift() {
    Heading("");
    Heading(T("R_UpliftHeading", "Uplift"));
    Line(T("R_DesignUplift", "Design uplift strength"),
         Value(units_.DetailUplift(), result_.DesignUplift) + ", " + T("R_Required", "required") +
             " " + Value(units_.DetailUplift(), result_.NetUplift) + ": " +
             Passed(!reasons_.Uplift));
    if (sdi_ == nullptr) return;
    // Shows whether the interaction is relevant, next to the pass word taken from the failure
    // reasons.
    Line(T("R_Interaction", "Interaction utilization"),
         UtilizationText(sdi_->UtilInter) + " (" +
             (sdi_->Interaction ? T("R_InteractionRelevant", "interaction relevant")
                                : T("R_NotRelevant", "not relevant")) +
             ")" + ": " + Passed(!reasons_.Interaction));
  }

  void WriteChecks() {
    Heading("");
    Heading(T("R_ChecksHeading", "Checks"));
    Line(T("R_SidelapGaugeRange", "Sidelap gauge range"),
         reasons_.SidelapGauge ? T("R_OutsideConnectorRange", "outside the connector's range")
                               : T("R_CheckOk", "ok"));
    // The scope and correlation lines apply only to an SDI result for steel deck.
    if (sdi_ == nullptr || input_.Construction != dcSteelDeck) return;
    std::string scope = reasons_.SDIScope
                            ? T("R_OutsideSdiRecommendation", "outside the SDI recommendation")
                            : T("R_CheckOk", "ok");
    // A minimum sidelap spacing is shown only when the result gives one above zero.
    if (sdi_->MinSidelapSpacing > 0) {
      scope += " (" + T("R_MinimumSpacing", "minimum spacing") + " " +
               Value(units_.DetailSpacing(), sdi_->MinSidelapSpacing) + ")";
    }
    Line(T("R_SdiSidelapSpacing", "SDI sidelap spacing"), scope);
    Line(T("R_CorrelationDataUsed", "Correlation data"),
         sdi_->CorrelationUsed ? T("R_Yes", "used") + " (" + T("R_CorrelationFactor", "factor") +
                                     " " + CorrelationFactorText(sdi_->CorrelationFactor) + ")"
                               : T("R_No", "not used"));
  }

  const TDiaDesignInput& input_;
  const TDiaDesignResult& result_;
  // Null when the result is not an SDI result; every section then stops before its SDI-only lines.
  const TDiaDesignResultSDI* sdi_;
  const TOutputContext& output_;
  const TDisplayUnits units_;
  // Initialized after result_ because it is declared after it; moving it above result_ would read
  // an unbound reference.
  const TFailureReasons reasons_ = FailureReasons(result_);
  std::vector<TEntry> entries_;
};

}  // namespace

std::string FormatCalcSummary(const TDiaDesignInput& input, const TDiaDesignResult* result,
                              const TOutputContext& output) {
  // Without a result there is nothing to lay out, so one translated line names the constructions
  // the calculation covers.
  if (result == nullptr) {
    return LookupText(output.Texts(),
                      {"R_CalcNoResult",
                       "No result: the calculation covers steel deck (construction 0) and "
                       "concrete-filled deck (construction 1) only."}) +
           "\n";
  }
  return TSummaryWriter(input, *result, output).Write();
}

}  // namespace vzdia::cli
