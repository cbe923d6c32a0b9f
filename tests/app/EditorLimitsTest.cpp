/*
 * Checks the functions that bring a typed value into the range its editor accepts, by unit system,
 * zone count and direction, construction or design method, together with the even split of a
 * length into zones, the panel moment check and the note that reports a limited value.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/EditorLimits.h"

namespace vzdia {
namespace {

// limit adapts each function's extra arguments to one double-to-double signature; functions that
// return a count are cast to double.
struct LimitCase {
  const char* name;
  double (*limit)(double);
  double typed;
  double kept;
};

TEST(EditorLimits, ClampToTheRangesOfTheirEditors) {
  // For example, an area length of 0 with 3 zones along x rises to 0.03, 0.01 per zone, but along
  // y or in SI only to 0.01; the largest length is 2000 in US units and 609.6 in SI, which is 2000
  // times 0.3048. A safety factor of 0 or below becomes 0.01, and only LRFD and LSD cap it at 1.0.
  const LimitCase cases[] = {
      {"area length, 3 zones along x", [](double v) { return LimitAreaSide(v, true, 3, true); }, 0,
       0.03},
      {"area length, zones along y", [](double v) { return LimitAreaSide(v, true, 3, false); }, 0,
       0.01},
      {"area length max", [](double v) { return LimitAreaSide(v, true, 3, true); }, 5000, 2000},
      {"area length SI ignores zones", [](double v) { return LimitAreaSide(v, false, 5, true); }, 0,
       0.01},
      {"area length SI max", [](double v) { return LimitAreaSide(v, false, 1, true); }, 1000,
       609.6},
      {"spacing range in.", [](double v) { return LimitSidelapRangeSpacing(v, true); }, 0.5, 1},
      {"spacing range mm", [](double v) { return LimitSidelapRangeSpacing(v, false); }, 30000,
       25400},
      {"count range", [](double v) { return double(LimitSidelapCount(v)); }, 0, 1},
      {"count range max", [](double v) { return double(LimitSidelapCount(v)); }, 77, 50},
      {"support spacing ft", [](double v) { return LimitSupportSpacing(v, true); }, 0.05, 0.1},
      {"support spacing mm", [](double v) { return LimitSupportSpacing(v, false); }, 50000, 30480},
      {"support thickness in.", [](double v) { return LimitSupportThickness(v, true); }, 0, 0.001},
      {"support thickness mm", [](double v) { return LimitSupportThickness(v, false); }, 0.5, 1},
      {"shear steel", [](double v) { return LimitDesignShearLoad(v, dcSteelDeck); }, 9000, 6000},
      {"shear filled", [](double v) { return LimitDesignShearLoad(v, dcConcreteFilled); }, 9000,
       8000},
      {"shear negative", [](double v) { return LimitDesignShearLoad(v, dcSteelDeck); }, -5, 0},
      {"uplift", [](double v) { return LimitNetUplift(v); }, 2000, 1500},
      {"zone spacing in.", [](double v) { return LimitZoneSidelapSpacing(v, true); }, 2000, 1000},
      {"zone spacing mm (2540, not 25400)",
       [](double v) { return LimitZoneSidelapSpacing(v, false); }, 3000, 2540},
      {"zone spacing mm min", [](double v) { return LimitZoneSidelapSpacing(v, false); }, 3, 25},
      {"safety factor zero", [](double v) { return LimitSafetyFactor(v, dmASD); }, 0, 0.01},
      {"safety factor negative", [](double v) { return LimitSafetyFactor(v, dmLRFD); }, -2, 0.01},
      {"LRFD factor cap", [](double v) { return LimitSafetyFactor(v, dmLRFD); }, 1.5, 1.0},
      {"LSD factor cap", [](double v) { return LimitSafetyFactor(v, dmLSD); }, 1.5, 1.0},
      {"ASD factor no cap", [](double v) { return LimitSafetyFactor(v, dmASD); }, 1.5, 1.5},
      {"fill thickness min", [](double v) { return LimitFillThickness(v); }, 1, 2},
      {"fill thickness max", [](double v) { return LimitFillThickness(v); }, 10, 6},
      {"fill thickness 100 mm", [](double v) { return LimitFillThickness(v); }, 100 / 25.4,
       100 / 25.4},
      {"table span ft", [](double v) { return LimitTableSpan(v, true); }, 0, 0.1},
      {"table span mm", [](double v) { return LimitTableSpan(v, false); }, 40000, 30480},
      {"table count", [](double v) { return double(LimitTableSidelapCount(v)); }, -3, 1},
      {"table spacing mm", [](double v) { return LimitTableSidelapSpacing(v, false); }, 10, 25},
      {"area dialog ft", [](double v) { return LimitAreaDialogSize(v, true); }, 5000, 2000},
      {"area dialog m", [](double v) { return LimitAreaDialogSize(v, false); }, 1000, 609.6},
      {"area dialog 0 for OK to refuse", [](double v) { return LimitAreaDialogSize(v, true); }, 0,
       0},
      {"area dialog below the minimum", [](double v) { return LimitAreaDialogSize(v, false); },
       0.004, 0.01},
      {"not a number", [](double v) { return LimitSupportSpacing(v, true); }, std::nan(""), 0.1},
  };
  // The last case shows a NaN becoming the editor's minimum, 0.1 ft for support spacing.
  for (const LimitCase& c : cases) {
    EXPECT_DOUBLE_EQ(c.limit(c.typed), c.kept) << c.name;
  }
}

// Only a positive moment is valid; 0, negative values and NaN are refused.
TEST(EditorLimits, PanelMomentMustBePositive) {
  EXPECT_FALSE(IsValidPanelMoment(0));
  EXPECT_FALSE(IsValidPanelMoment(-0.2));
  EXPECT_FALSE(IsValidPanelMoment(std::nan("")));
  EXPECT_TRUE(IsValidPanelMoment(0.155));
}

TEST(SplitEvenly, RoundsAllButTheLastZoneToTwoDecimals) {
  // 100 in 3 zones: the first two round to 33.33 and the last takes the remainder, 100 - 66.66 =
  // 33.34, so the zones add up to the whole; that subtraction is not exact in binary, hence
  // EXPECT_NEAR.
  const std::vector<double> zones = SplitEvenly(100, 3);
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_DOUBLE_EQ(zones[0], 33.33);
  EXPECT_DOUBLE_EQ(zones[1], 33.33);
  EXPECT_NEAR(zones[2], 33.34, 1e-9);
  EXPECT_NEAR(zones[0] + zones[1] + zones[2], 100, 1e-9);
  EXPECT_EQ(SplitEvenly(200, 1), std::vector<double>{200});
  // Zero zones give an empty list.
  EXPECT_TRUE(SplitEvenly(200, 0).empty());
}

TEST(EditorLimits, TheNoteNamesTheValueItsLimitAndWhy) {
  const struct {
    TLimitReason Reason;
    const char* Expected;
  } cases[] = {
      {TLimitReason::CatalogMost, "Shear limited to 6000 plf, the most the catalog covers"},
      {TLimitReason::Most, "Shear limited to 6000 plf, the largest value allowed"},
      {TLimitReason::Least, "Shear limited to 6000 plf, the smallest value allowed"},
  };
  for (const auto& c : cases) {
    // The reason picks the ending of the note; the quantity and the value fill its placeholders.
    EXPECT_EQ(LimitNote("Shear", "6000 plf", c.Reason, KeyAsText), c.Expected);
  }
  // The language's text, with its own order of the parts.
  const TTextLookup german = [](std::string_view) { return std::string("%2 für %1"); };
  // The lookup text "%2 für %1" puts the value (%2) before the quantity (%1), so the order follows
  // the language.
  EXPECT_EQ(LimitNote("Schub", "6000 plf", TLimitReason::Most, german), "6000 plf für Schub");
}

}  // namespace
}  // namespace vzdia
