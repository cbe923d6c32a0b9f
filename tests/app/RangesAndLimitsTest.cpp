/*
 * Tests the numeric helpers behind the editors. FillRange lists values from a lower to an upper
 * bound in steps, for doubles and 32-bit integers, and can report a non-positive increment through
 * a note. The editor limit functions clamp a typed value to each editor's range, which can depend
 * on units, zone count, construction or design method. IsValidPanelMoment accepts positive moments
 * only, and SplitEvenly divides a length into zones rounded to two decimals.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/EditorLimits.h"
#include "app/Ranges.h"

namespace vzdia {
namespace {

TEST(FillRange, StepsFromLowerToUpperBoundInclusive) {
  // 3 to 36 in steps of 3 gives 3, 6, …, 36, twelve values including both bounds; 3 to 8 in steps
  // of 0.5 gives eleven.
  const std::vector<double> spacings = FillRange(3.0, 36.0, 3.0);
  ASSERT_EQ(spacings.size(), 12u);
  EXPECT_DOUBLE_EQ(spacings.front(), 3.0);
  EXPECT_DOUBLE_EQ(spacings.back(), 36.0);
  EXPECT_EQ(FillRange(3.0, 8.0, 0.5).size(), 11u);
  EXPECT_EQ(FillRange(1, 10, 1), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The integer range stops at the last step not above the bound: 1, 5, 9, since 13 would pass 10.
  EXPECT_EQ(FillRange(1, 10, 4), (std::vector<std::int32_t>{1, 5, 9}));
}

TEST(FillRange, KeepsTheLastValueOfARangeConvertedFromMillimetres) {
  // 75 mm to 900 mm step 75 mm, stored in inches: 12 values, the last one 900 mm.
  const std::vector<double> spacings = FillRange(75 / 25.4, 900 / 25.4, 75 / 25.4);
  ASSERT_EQ(spacings.size(), 12u);
  EXPECT_NEAR(spacings.back() * 25.4, 900, 1e-9);
  EXPECT_EQ(FillRange(0.1, 0.3, 0.1).size(), 3u);
}

TEST(FillRange, UpperBelowLowerOrNaNGivesNothing) {
  // An upper bound below the lower one, or a NaN bound, gives an empty list.
  EXPECT_TRUE(FillRange(36.0, 3.0, 3.0).empty());
  EXPECT_TRUE(FillRange(10, 1, 1).empty());
  EXPECT_TRUE(FillRange(std::nan(""), 3.0, 1.0).empty());
  EXPECT_TRUE(FillRange(1.0, std::nan(""), 1.0).empty());
}

TEST(FillRange, NonPositiveIncrementTakesTheFromValueAloneAndSaysSo) {
  // Zero, negative and NaN increments each yield only the lower bound and set the note; a later
  // normal call resets the note to Normal.
  for (double increment : {0.0, -3.0, std::nan("")}) {
    TRangeNote note = TRangeNote::Normal;
    EXPECT_EQ(FillRange(6.0, 36.0, increment, &note), std::vector<double>{6.0});
    EXPECT_EQ(note, TRangeNote::NonPositiveIncrement);
  }
  TRangeNote note = TRangeNote::Normal;
  EXPECT_EQ(FillRange(2, 10, 0, &note), std::vector<std::int32_t>{2});
  EXPECT_EQ(note, TRangeNote::NonPositiveIncrement);
  FillRange(2, 10, 1, &note);
  EXPECT_EQ(note, TRangeNote::Normal);
}

TEST(FillRange, IntegerRangeEndsAtTheLargestValue) {
  // A step of 5 from max − 1 would pass the int32 maximum, yet the range ends with the single
  // value max − 1.
  const auto values = FillRange(std::numeric_limits<std::int32_t>::max() - 1,
                                std::numeric_limits<std::int32_t>::max(), 5);
  EXPECT_EQ(values.size(), 1u);
}

// One clamping case: the limit function with its units and settings fixed, the value typed and the
// value it must keep.
struct LimitCase {
  const char* name;
  double (*limit)(double);
  double typed;
  double kept;
};

TEST(EditorLimits, ClampToTheRangesOfTheirEditors) {
  // With 3 zones along x the imperial area length has a minimum of 0.03, or 0.01 per zone; along y
  // or in SI it is 0.01. SI maxima follow from the imperial ones, such as 2000 × 0.3048 = 609.6
  // and 100 × 304.8 = 30480 mm. The zone spacing editor in mm caps at 2540 while the range spacing
  // caps at 25400; safety factors are at least 0.01 and capped at 1.0 only for LRFD and LSD; NaN
  // falls to the minimum.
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
      {"not a number", [](double v) { return LimitSupportSpacing(v, true); }, std::nan(""), 0.1},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so converted bounds such as 609.6
  // compare equal.
  for (const LimitCase& c : cases) {
    EXPECT_DOUBLE_EQ(c.limit(c.typed), c.kept) << c.name;
  }
}

TEST(EditorLimits, PanelMomentMustBePositive) {
  // Zero, negative and NaN moments are all refused.
  EXPECT_FALSE(IsValidPanelMoment(0));
  EXPECT_FALSE(IsValidPanelMoment(-0.2));
  EXPECT_FALSE(IsValidPanelMoment(std::nan("")));
  EXPECT_TRUE(IsValidPanelMoment(0.155));
}

TEST(SplitEvenly, RoundsAllButTheLastZoneToTwoDecimals) {
  // 100 in three gives 33.33 twice and 100 − 66.66 = 33.34 last, so the zones sum back to 100; one
  // zone takes the whole length and zero zones give an empty list.
  const std::vector<double> zones = SplitEvenly(100, 3);
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_DOUBLE_EQ(zones[0], 33.33);
  EXPECT_DOUBLE_EQ(zones[1], 33.33);
  EXPECT_NEAR(zones[2], 33.34, 1e-9);
  EXPECT_NEAR(zones[0] + zones[1] + zones[2], 100, 1e-9);
  EXPECT_EQ(SplitEvenly(200, 1), std::vector<double>{200});
  EXPECT_TRUE(SplitEvenly(200, 0).empty());
}

}  // namespace
}  // namespace vzdia
