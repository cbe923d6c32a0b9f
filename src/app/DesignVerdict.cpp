/*
 * Judges finished design results for display. It decides which checks fail, the ratios of loads to
 * strengths, whether and why the shear-uplift interaction was checked, and which strength governs
 * the design shear strength, with the words the reports print for each. The functions read the
 * result as it stands. GoverningStrength also asks ShearDesignStrengths whether buckling governs.
 * A NaN in a compared value counts as a failure, both in Exceeds and in the interaction case.
 */
#include "app/DesignVerdict.h"

#include <cmath>

#include "app/DisplayUnits.h"
#include "engine/DesignCalc.h"
#include "engine/DesignCodes.h"
#include "engine/Exceptions.h"

namespace vzdia {

namespace {

// a > b, with a comparison of anything that is not a number counting as a failure.
bool Exceeds(double required, double strength) {
  // Example: a required 500 against a strength of 480 fails; 480 against 480 passes, since
  // equality passes; NaN on either side fails.
  return std::isnan(required) || std::isnan(strength) || required > strength;
}

}  // namespace

TFailureReasons FailureReasons(const TDiaDesignResult& result) {
  TFailureReasons reasons;
  reasons.SidelapGauge = result.SidelapGaugeFailed;
  reasons.SDIScope = result.SDIScopeFailed;
  reasons.Shear = Exceeds(result.DiaphragmShear, result.DesignShear);
  reasons.Uplift = Exceeds(result.NetUplift, result.DesignUplift);
  // Only SDI results carry the interaction utilization; for any other result Interaction stays
  // false.
  if (const auto* sdi = dynamic_cast<const TDiaDesignResultSDI*>(&result)) {
    // An interaction utilization above 1, or NaN, fails.
    reasons.Interaction = Exceeds(sdi->UtilInter, 1.0);
  }
  return reasons;
}

std::string VerdictWord(TVerdict verdict) {
  switch (verdict) {
    case TVerdict::Ok:
      return "OK";
    case TVerdict::NotOk:
      return "NOT OK";
    case TVerdict::NoResult:
    case TVerdict::Invalid:
      break;
  }
  return "-";
}

std::string VerdictReportText(TVerdict verdict, const TTextLookup& text) {
  switch (verdict) {
    case TVerdict::Ok:
      return LookupText(text, {"R_DesignOk", "Design OK"});
    case TVerdict::NotOk:
      return LookupText(text, {"R_DesignNotOk", "Design NOT OK"});
    case TVerdict::NoResult:
    case TVerdict::Invalid:
      break;
  }
  return "-";
}

std::string FailureReasonsText(const TFailureReasons& reasons, const TTextLookup& text) {
  std::string list;
  // Appends the localized word of each failed check, joined by ", ", always in the order shear,
  // uplift, interaction, sidelap gauge, SDI scope. Example: shear and SDI scope give "shear, SDI
  // scope".
  auto add = [&](bool failed, const TKeyedText& word) {
    if (failed) list += (list.empty() ? "" : ", ") + LookupText(text, word);
  };
  add(reasons.Shear, {"R_FailShear", "shear"});
  add(reasons.Uplift, {"R_FailUplift", "uplift"});
  add(reasons.Interaction, {"R_FailInteraction", "interaction"});
  add(reasons.SidelapGauge, {"R_FailSidelapGauge", "sidelap gauge"});
  add(reasons.SDIScope, {"R_FailSDIScope", "SDI scope"});
  return list;
}

double Utilization(double load, double strength) {
  // !(strength > 0) catches zero, negative and NaN strengths in one test, and an infinite strength
  // also gives NaN. Example: 450 over 500 gives 0.9; 450 over 0 gives NaN.
  if (!(strength > 0) || std::isnan(load) || std::isinf(strength)) return std::nan("");
  return load / strength;
}

double ShearUtilization(const TDiaDesignResult& result) {
  return Utilization(result.DiaphragmShear, result.DesignShear);
}

double UpliftUtilization(const TDiaDesignResult& result) {
  return Utilization(result.NetUplift, result.DesignUplift);
}

std::string UtilizationText(double utilization) {
  return FormatNumber(utilization, 3);
}

std::string SolutionUtilizationText(double utilization) {
  return FormatNumber(utilization, 2);
}

std::string CorrelationFactorText(double factor) {
  return FormatNumber(factor, 3);
}

TInteractionCheck InteractionCheck(const TDiaDesignResultSDI& result) {
  TInteractionCheck check;
  // When the engine checked the interaction, the utilization decides; a NaN fails the <= test and
  // lands on Fails.
  if (result.Interaction) {
    check.Case =
        result.UtilInter <= kInteractionLimit ? TInteractionCase::Passes : TInteractionCase::Fails;
  } else if (!(result.DiaphragmShear > 0) || !(result.NetUplift > 0)) {
    check.Case = TInteractionCase::NoLoad;
    check.NoShear = !(result.DiaphragmShear > 0);
    check.NoUplift = !(result.NetUplift > 0);
  } else {
    check.Case = TInteractionCase::UpliftBelowLimit;
  }
  return check;
}

std::string InteractionLimitText() {
  return FormatNumber(kInteractionLimit, 1);
}

std::string InteractionUpliftLimitText() {
  return FormatNumber(kInteractionUpliftLimit, 2);
}

std::string WeldInteractionExponentText() {
  return FormatNumber(kWeldInteractionExponent, 1);
}

TGoverning GoverningStrength(const TDiaDesignInput& input, const TDiaDesignResultSDI& r) {
  TGoverning governing;
  // A checked interaction with zero shear strength and net uplift at or above the uplift strength
  // means uplift has used up the capacity; this outranks every other reason.
  if (r.Interaction && r.DesignShear == 0 && r.NetUplift >= r.DesignUplift) {
    governing.Strength = TGoverningStrength::UpliftExhausted;
    return governing;
  }
  // Any construction other than steel deck is reported as filled deck, without looking at the
  // panel strengths.
  if (input.Construction != dcSteelDeck) {
    governing.Strength = TGoverningStrength::FilledDeck;
    return governing;
  }
  // Buckling is decided by recalculating the shear design strengths; if that throws, control falls
  // through to the connection strengths below.
  try {
    if (ShearDesignStrengths(input, r).BucklingGoverns) {
      governing.Strength = TGoverningStrength::PanelBuckling;
      return governing;
    }
  } catch (const Exception&) {
    // An incomplete input or a strength that is not a number: the connections are named.
  }
  // Otherwise the smallest of Sne, Sni and Snc names the governing strength, and a tie keeps the
  // earlier one. Example: Sne 2.1, Sni 1.8, Snc 1.9 gives InteriorPanel.
  double smallest = r.Sne;
  if (r.Sni < smallest) {
    governing.Strength = TGoverningStrength::InteriorPanel;
    smallest = r.Sni;
  }
  if (r.Snc < smallest) governing.Strength = TGoverningStrength::CornerFasteners;
  // Only the connection cases record whether the correlation factor applied; the early returns
  // leave it false.
  governing.CorrelationApplied = r.CorrelationUsed;
  return governing;
}

bool BucklingGoverns(const TDiaDesignInput& input, const TDiaDesignResultSDI& result) {
  return GoverningStrength(input, result).Strength == TGoverningStrength::PanelBuckling;
}

std::string BucklingNoteText(const TTextLookup& text) {
  return std::string(kBucklingMark) + " " +
         LookupText(text, {"R_NoteBucklingGoverns", "panel buckling governs"});
}

std::string GoverningStrengthText(const TGoverning& governing, const TTextLookup& text) {
  // Starts as the edge-panel word, so EdgePanel needs no assignment of its own; the early returns
  // get no correlation note.
  TKeyedText word{"R_GovEdgePanel", "Sne, edge panel"};
  switch (governing.Strength) {
    case TGoverningStrength::UpliftExhausted:
      return LookupText(text, {"R_GovUpliftExhausted",
                               "net uplift reaches the design uplift strength (shear strength 0)"});
    case TGoverningStrength::FilledDeck:
      return LookupText(text, {"R_GovFilledDeck", "Sn, connections and fill"});
    case TGoverningStrength::PanelBuckling:
      return LookupText(text, {"R_GovPanelBuckling", "Snb, panel buckling"});
    case TGoverningStrength::EdgePanel:
      break;
    case TGoverningStrength::InteriorPanel:
      word = {"R_GovInteriorPanel", "Sni, interior panel"};
      break;
    case TGoverningStrength::CornerFasteners:
      word = {"R_GovCornerFasteners", "Snc, corner fasteners"};
      break;
  }
  std::string result = LookupText(text, word);
  if (governing.CorrelationApplied) {
    result += ", " + LookupText(text, {"R_GovCorrelation", "times the correlation factor"});
  }
  return result;
}

}  // namespace vzdia
