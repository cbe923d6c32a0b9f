#include "engine/CostEstimator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

using testing::DesignCase;

TEST(CostTable, SetCostsOverwritesAnExistingKey) {
  TCostTable table;
  table.SetCosts(22, 1.0, 2.0);
  table.SetCosts(20, 3.0, 4.0);
  table.SetCosts(22, 5.0, 6.0);
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.IndexOf(22), 0);
  EXPECT_EQ(table.IndexOf(20), 1);
  double first, second;
  table.GetCosts(22, first, second);
  EXPECT_EQ(first, 5.0);
  EXPECT_EQ(second, 6.0);
  table.GetCosts(18, first, second);
  EXPECT_TRUE(std::isnan(first));
  EXPECT_TRUE(std::isnan(second));
  EXPECT_EQ(table.IndexOf(18), -1);
}

TEST(LaborTypeFactor, ByLaborType) {
  TRSMeansCostEstimator estimator;
  const std::pair<std::uint8_t, double> table[] = {{0, 0.87}, {1, 0.75}, {2, 1.0}, {3, 0.0}};
  for (const auto& [type, factor] : table) {
    estimator.LaborType = type;
    EXPECT_EQ(estimator.LaborTypeFactor(), factor) << int(type);
  }
}

class Estimate : public ::testing::Test {
 protected:
  Estimate() {
    estimator.AreaFactor = 1000;
    estimator.LaborType = 0;
    estimator.LaborFactor = 1.1;
    estimator.MaterialFactor = 0.95;
    estimator.SetDeckCosts(22, 1.8, 0.9);
    estimator.SetFrameFastenerCosts(c.frame.ID, 0.35, 0.05);
    estimator.SetSidelapCosts(c.sidelap.ID, 0.08, 0.02);
  }
  DesignCase c;  // 22 ga, 36/7 (N 2), 6 ft span, four connectors per span, nestable
  TRSMeansCostEstimator estimator;
};

// Deck labor 0.87 * 0.9 * 1.1, deck material 0.6 * 1.8 * 0.95, six frame fasteners per panel
// width over 18 ft, four connectors per 18 ft.
TEST_F(Estimate, HandWorkedCost) {
  EXPECT_NEAR(estimator.Estimate(c.input, nullptr), 1609.2774444444442, 1e-9);
}

TEST_F(Estimate, WorkedExampleFromUnitCosts) {
  estimator.LaborType = 1;
  estimator.LaborFactor = estimator.MaterialFactor = 1;
  estimator.AreaFactor = 100;
  estimator.SetDeckCosts(22, 2.0, 1.0);
  estimator.SetFrameFastenerCosts(c.frame.ID, 0, 0);
  estimator.SetSidelapCosts(c.sidelap.ID, 0, 0);
  EXPECT_DOUBLE_EQ(estimator.Estimate(c.input, nullptr), 157.5);
}

TEST_F(Estimate, FrameFastenerCountBySidelapType) {
  estimator.SetDeckCosts(22, 0, 0);
  estimator.SetSidelapCosts(c.sidelap.ID, 0, 0);
  estimator.SetFrameFastenerCosts(c.frame.ID, 1.0, 0);
  estimator.AreaFactor = 18;   // 3 spans of 6 ft: cost = fasteners per panel width
  c.pattern.NumFasteners = 7;  // differs from N * width / 12 = 6
  const std::pair<std::uint8_t, double> table[] = {{0, 6.0}, {1, 7.0}, {2, 0.0}};
  for (const auto& [interlocking, fasteners] : table) {
    c.input.InterlockingPanels = interlocking;
    EXPECT_DOUBLE_EQ(estimator.Estimate(c.input, nullptr), fasteners) << int(interlocking);
  }
}

// The counts of the estimate: 1000 ft^2, six fasteners per panel width and four connectors
// per three spans of 6 ft; each count times its unit price adds up to the estimate.
TEST_F(Estimate, QuantitiesTimesUnitCostsGiveTheCost) {
  const TCostQuantities q = estimator.Quantities(c.input);
  EXPECT_EQ(q.Cost, estimator.Estimate(c.input, nullptr));
  EXPECT_DOUBLE_EQ(q.DeckArea, 1000);
  EXPECT_DOUBLE_EQ(q.FrameFasteners, 1000 * 6.0 / 18.0);
  EXPECT_DOUBLE_EQ(q.SidelapConnectors, 1000 * 4.0 / 18.0);
  const double deckLabor = 0.87 * 0.9 * 1.1;
  EXPECT_DOUBLE_EQ(q.DeckUnitCost, 0.6 * 1.8 * 0.95 + 0.5 * deckLabor);
  EXPECT_DOUBLE_EQ(q.FrameFastenerUnitCost, 0.35 + deckLabor * 0.05);
  EXPECT_DOUBLE_EQ(q.SidelapUnitCost, 0.08 + deckLabor * 0.02);
  EXPECT_NEAR(q.DeckArea * q.DeckUnitCost + q.FrameFasteners * q.FrameFastenerUnitCost +
                  q.SidelapConnectors * q.SidelapUnitCost,
              q.Cost, 1e-9);

  c.input.InterlockingPanels = 1;
  c.pattern.NumFasteners = 7;
  EXPECT_DOUBLE_EQ(estimator.Quantities(c.input).FrameFasteners, 1000 * 7.0 / 18.0);
  c.frame.ID = -1;
  EXPECT_TRUE(std::isnan(estimator.Quantities(c.input).FrameFastenerUnitCost));
  EXPECT_DOUBLE_EQ(estimator.Quantities(c.input).FrameFasteners, 1000 * 7.0 / 18.0);
}

TEST_F(Estimate, ZeroAreaMissingPricesAndZeroSpan) {
  estimator.AreaFactor = 0;
  EXPECT_EQ(estimator.Estimate(c.input, nullptr), 0);

  estimator.AreaFactor = 1000;
  c.input.Thickness = 0.036;  // no gauge, no deck price
  EXPECT_TRUE(std::isnan(estimator.Estimate(c.input, nullptr)));
  c.input.Thickness = 0.0295;
  c.frame.ID = -1;  // a fastener from a project file has no price
  EXPECT_TRUE(std::isnan(estimator.Estimate(c.input, nullptr)));

  c.frame.ID = 11;
  c.input.Span = 0;
  EXPECT_THROW(estimator.Estimate(c.input, nullptr), EZeroDivide);
}

}  // namespace
}  // namespace vzdia
