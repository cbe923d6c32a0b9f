/*
 * Checks that TDiaSafetyFactorTable holds one factor per load type 0 to 2 for each pairing of deck
 * type 0 or 1 with connection type 0 or 1, plus uplift and buckling factors, all starting at 0. It
 * also checks that ApplyFactor multiplies, divides or passes a value through depending on the
 * design method.
 */
#include "engine/SafetyFactors.h"

#include <gtest/gtest.h>

#include "engine/Exceptions.h"

namespace vzdia {
namespace {

TEST(SafetyFactorTable, NewTableReadsZeroEverywhere) {
  TDiaSafetyFactorTable table;
  for (std::uint8_t deck : {0, 1}) {
    for (std::uint8_t connection : {0, 1}) {
      for (std::uint8_t load : {0, 1, 2, 3}) EXPECT_EQ(table.GetFactor(load, connection, deck), 0);
    }
  }
  EXPECT_EQ(table.GetUpliftFactor(0), 0);
  EXPECT_EQ(table.GetBucklingFactor(), 0);
}

TEST(SafetyFactorTable, EachSetAndLoadTypeHasItsOwnField) {
  TDiaSafetyFactorTable table;
  double value = 1;
  for (std::uint8_t deck : {0, 1}) {
    for (std::uint8_t connection : {0, 1}) {
      // Values 1 to 12 run deck first, then connection, then load; deck 0 connection 1 load 0 gets
      // 4 and deck 1 connection 0 load 2 gets 9, so Set takes deck then connection, Seismic is
      // load 0 and Other is load 2.
      for (std::uint8_t load : {0, 1, 2}) table.SetFactor(load, connection, deck, value++);
    }
  }
  value = 1;
  for (std::uint8_t deck : {0, 1}) {
    for (std::uint8_t connection : {0, 1}) {
      for (std::uint8_t load : {0, 1, 2}) {
        EXPECT_EQ(table.GetFactor(load, connection, deck), value++);
      }
    }
  }
  EXPECT_EQ(table.Set(0, 1).Seismic, 4);
  EXPECT_EQ(table.Set(1, 0).Other, 9);
}

TEST(SafetyFactorTable, LoadTypeThreeIsIgnored) {
  TDiaSafetyFactorTable table;
  table.SetFactor(0, 0, 0, 0.7);
  // Load type 3 is silently dropped on set and reads back as 0, whereas an out-of-range deck or
  // connection type raises.
  table.SetFactor(3, 0, 0, 9.9);
  EXPECT_EQ(table.GetFactor(3, 0, 0), 0);
  EXPECT_EQ(table.GetFactor(0, 0, 0), 0.7);
  EXPECT_EQ(table.GetFactor(1, 0, 0), 0);
  EXPECT_EQ(table.GetFactor(2, 0, 0), 0);
}

TEST(SafetyFactorTable, UpliftFactorsLiveInTheSteelDeckSets) {
  TDiaSafetyFactorTable table;
  table.SetUpliftFactor(0, 0.6);
  table.SetUpliftFactor(1, 0.55);
  // Index 2 is dropped the same way; indices 0 and 1 are stored only in the deck-0 sets.
  table.SetUpliftFactor(2, 9.9);
  EXPECT_EQ(table.GetUpliftFactor(0), 0.6);
  EXPECT_EQ(table.GetUpliftFactor(1), 0.55);
  EXPECT_EQ(table.GetUpliftFactor(2), 0);
  EXPECT_EQ(table.Set(0, 0).Uplift, 0.6);
  EXPECT_EQ(table.Set(1, 0).Uplift, 0);  // the concrete-filled sets have none
}

TEST(SafetyFactorTable, DeckOrConnectionTypeOutOfRangeRaises) {
  TDiaSafetyFactorTable table;
  EXPECT_THROW(table.GetFactor(0, 2, 0), EArgumentError);
  EXPECT_THROW(table.SetFactor(0, 0, 2, 1.0), EArgumentError);
}

TEST(FactorRule, MultipliesDividesOrLeavesByDesignMethod) {
  const struct {
    std::uint8_t method;
    double factor;
    double expected;
  } cases[] = {{0, 0.7, 700.0}, {2, 0.7, 700.0}, {1, 2.35, 1000.0 / 2.35}, {3, 0.7, 1000.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ApplyFactor(1000.0, c.factor, c.method), c.expected) << int(c.method);
  }
  EXPECT_NEAR(ApplyFactor(1000.0, 2.35, 1), 425.53, 0.005);
  // Dividing by a zero factor raises EZeroDivide instead of yielding infinity.
  EXPECT_THROW(ApplyFactor(1000.0, 0.0, 1), EZeroDivide);
}

}  // namespace
}  // namespace vzdia
