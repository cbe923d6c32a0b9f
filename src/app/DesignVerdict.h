#pragma once

// The verdict on a design result and the reasons a configuration fails, as the zones grid
// colours them, the reports state them and `vzdia` prints them; and which strength governs
// the design shear strength. One place for these rules: the windows, the reports and the
// command line call these functions and never judge a result themselves.

#include <string>

#include "app/Texts.h"
#include "engine/DesignInput.h"
#include "engine/DesignResult.h"

namespace vzdia {

enum class TVerdict {
  NoResult,  // no design result (no configuration, or a construction the engine does not cover)
  Ok,        // every check passes (equality passes)
  NotOk,     // a check fails, see TFailureReasons
  Invalid,   // a value the checks compare is not a number
};

// The checks that fail. SidelapGauge and SDIScope are setting checks: with one of them the
// strengths are not shown. Interaction is the shear-uplift interaction (SDI results only).
struct TFailureReasons {
  bool Shear = false;         // required shear above the design shear strength
  bool Uplift = false;        // net uplift above the design uplift strength
  bool Interaction = false;   // interaction utilization above 1
  bool SidelapGauge = false;  // the deck gauge lies outside the sidelap connector's range
  bool SDIScope = false;      // the sidelap spacing is below the SDI recommendation

  bool Any() const { return Shear || Uplift || Interaction || SidelapGauge || SDIScope; }
  bool SettingFailure() const { return SidelapGauge || SDIScope; }
};

// The verdict of a result; nullptr gives NoResult. Never throws.
TVerdict DesignVerdict(const TDiaDesignResult* result);
// Which checks fail. A check whose values are not numbers counts as failing.
TFailureReasons FailureReasons(const TDiaDesignResult& result);

// The verdict as one word: "OK", "NOT OK", "-" for NoResult and Invalid (not localized, as the
// check lines of `vzdia` and the zones grid's tooltips show it).
std::string VerdictWord(TVerdict verdict);
// The verdict line of the reports: R_DesignOk "Design OK" or R_DesignNotOk "Design NOT OK";
// "-" for NoResult and Invalid.
std::string VerdictReportText(TVerdict verdict, const TTextLookup& text);
// The checks that fail as a list of words ("shear, uplift"); empty when none.
std::string FailureReasonsText(const TFailureReasons& reasons, const TTextLookup& text);

// The utilization of a strength by its load: load / strength. A strength that is not a
// positive number (0 when a check gives no strength at all) or a value that is not a number
// gives NaN, shown as "-": there is no ratio, and the verdict says whether the check fails.
double Utilization(double load, double strength);
// The shear and uplift utilizations of a result (its required values over its strengths).
double ShearUtilization(const TDiaDesignResult& result);
double UpliftUtilization(const TDiaDesignResult& result);
// A utilization as every screen shows it: three decimals, "-" for NaN.
std::string UtilizationText(double utilization);
// A utilization in the list of solutions to choose from: 2 decimals, "-" for a value that is
// not a finite number; the list compares solutions, the grid and reports give 3 decimals.
std::string SolutionUtilizationText(double utilization);
// The correlation factor of a result as the report and `vzdia calc` show it: three decimals,
// "-" for NaN.
std::string CorrelationFactorText(double factor);

// Whether the shear-uplift interaction of a steel-deck result is checked, as the engine decided
// it, and why not.
enum class TInteractionCase {
  Passes,            // checked: the interaction utilization is at most kInteractionLimit
  Fails,             // checked: above it (or not a number)
  NoLoad,            // not checked: no diaphragm shear or no net uplift
  UpliftBelowLimit,  // not checked: the uplift utilization (a weld's: its 1.5th power) is at
                     // most kInteractionUpliftLimit
};
struct TInteractionCheck {
  TInteractionCase Case = TInteractionCase::NoLoad;
  bool NoShear = false, NoUplift = false;  // which load is missing (NoLoad)
};
TInteractionCheck InteractionCheck(const TDiaDesignResultSDI& result);
// The limits as the reports and the windows write them: "1.0" and "0.15" (the user's decimal
// separator).
std::string InteractionLimitText();
std::string InteractionUpliftLimitText();
// A weld's interaction exponent as the reports write it: "1.5" (the user's decimal separator).
std::string WeldInteractionExponentText();

// Which strength gives the design shear strength of a result.
enum class TGoverningStrength {
  UpliftExhausted,  // interaction: the net uplift reaches the design uplift strength
  FilledDeck,       // concrete-filled deck: Sn from connections and fill
  PanelBuckling,    // Snb, after its factor, below the factored connection strength
  EdgePanel,        // Sne
  InteriorPanel,    // Sni
  CornerFasteners,  // Snc
};

struct TGoverning {
  TGoverningStrength Strength = TGoverningStrength::EdgePanel;
  bool CorrelationApplied = false;  // the connection strength carries the correlation factor
};

// The governing strength of a calculated configuration (the input it was calculated from).
TGoverning GoverningStrength(const TDiaDesignInput& input, const TDiaDesignResultSDI& result);
// True when panel buckling gives the design shear strength of a steel deck result: the
// buckling design strength (Snb with its factor) is not above the connection design strength
// (Sn with its factor). Load tables mark such cells with kBucklingMark.
bool BucklingGoverns(const TDiaDesignInput& input, const TDiaDesignResultSDI& result);
inline constexpr const char* kBucklingMark = "*";
// The note under a load table with marked cells: "* panel buckling governs".
std::string BucklingNoteText(const TTextLookup& text);

// "Sne, edge panel", "Snb, panel buckling", ... with ", times the correlation factor" when it
// applies.
std::string GoverningStrengthText(const TGoverning& governing, const TTextLookup& text);

}  // namespace vzdia
