/*
 * Checks FillRange, which lists values from a lower to an upper bound by a fixed step for both
 * double and int32 inputs. It expects the upper bound to be kept despite floating-point drift,
 * nothing for a reversed or NaN range, and the lower bound alone, reported through an optional
 * note, for a non-positive increment.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/Ranges.h"

namespace vzdia {
namespace {

TEST(FillRange, StepsFromLowerToUpperBoundInclusive) {
  const std::vector<double> spacings = FillRange(3.0, 36.0, 3.0);
  ASSERT_EQ(spacings.size(), 12u);
  EXPECT_DOUBLE_EQ(spacings.front(), 3.0);
  EXPECT_DOUBLE_EQ(spacings.back(), 36.0);
  // From 3.0 to 8.0 by 0.5 gives 3.0, 3.5, … 8.0, which is (8 - 3) / 0.5 + 1 = 11 values.
  EXPECT_EQ(FillRange(3.0, 8.0, 0.5).size(), 11u);
  EXPECT_EQ(FillRange(1, 10, 1), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(FillRange(1, 10, 4), (std::vector<std::int32_t>{1, 5, 9}));
}

TEST(FillRange, KeepsTheLastValueOfARangeConvertedFromMillimetres) {
  // 75 mm to 900 mm step 75 mm, stored in inches: 12 values, the last one 900 mm.
  const std::vector<double> spacings = FillRange(75 / 25.4, 900 / 25.4, 75 / 25.4);
  ASSERT_EQ(spacings.size(), 12u);
  EXPECT_NEAR(spacings.back() * 25.4, 900, 1e-9);
  // Adding 0.1 to itself twice in doubles lands slightly above 0.3, yet three values come back, so
  // the bound comparison must allow for that drift.
  EXPECT_EQ(FillRange(0.1, 0.3, 0.1).size(), 3u);
}

TEST(FillRange, UpperBelowLowerOrNaNGivesNothing) {
  EXPECT_TRUE(FillRange(36.0, 3.0, 3.0).empty());
  EXPECT_TRUE(FillRange(10, 1, 1).empty());
  EXPECT_TRUE(FillRange(std::nan(""), 3.0, 1.0).empty());
  EXPECT_TRUE(FillRange(1.0, std::nan(""), 1.0).empty());
}

TEST(FillRange, NonPositiveIncrementTakesTheFromValueAloneAndSaysSo) {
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

// A further step of 5 after max - 1 would pass the int32 limit, so the range has to stop after its
// first value.
TEST(FillRange, IntegerRangeEndsAtTheLargestValue) {
  const auto values = FillRange(std::numeric_limits<std::int32_t>::max() - 1,
                                std::numeric_limits<std::int32_t>::max(), 5);
  EXPECT_EQ(values.size(), 1u);
}

}  // namespace
}  // namespace vzdia
