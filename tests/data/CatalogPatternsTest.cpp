// Pattern constants computed from fastener positions, checked against the published SDI
// pattern table.

#include <gtest/gtest.h>

#include "data/CatalogPatterns.h"

namespace vzdia {
namespace {

struct PublishedPattern {
  const char* name;
  double pitch;
  std::vector<double> positions;
  double alpha;       // sum |x| / w
  double sumSquares;  // sum x^2, in.^2
  int A;
  double N;
  int warpingId;
};

TEST(CatalogPatterns, ConstantsMatchThePublishedTable) {
  const PublishedPattern patterns[] = {
      {"36/7", 6, {-18, -12, -6, 0, 6, 12, 18}, 2.000, 1008, 1, 2.000, 1},
      {"36/4", 6, {-18, -6, 6, 18}, 1.333, 720, 1, 1.000, 2},
      {"36/3", 6, {-18, 0, 18}, 1.000, 648, 1, 0.667, 3},
      {"36/9", 6, {-18, -18, -12, -6, 0, 6, 12, 18, 18}, 3.000, 1656, 2, 2.333, 1},
      {"36/5", 6, {-18, -12, 0, 12, 18}, 1.667, 936, 1, 1.333, 5},
      {"24/4", 8, {-12, -4, 4, 12}, 1.333, 320, 1, 1.500, 1},
  };
  for (const auto& p : patterns) {
    const double w = std::stod(std::string(p.name).substr(0, 2));
    auto c = ComputePatternConstants(w, p.pitch, p.positions);
    SCOPED_TRACE(p.name);
    EXPECT_EQ(c.Pattern, p.name);
    EXPECT_EQ(c.NumFasteners, static_cast<int>(p.positions.size()));
    EXPECT_NEAR(c.XEW_alph1, p.alpha, 0.0005);
    EXPECT_DOUBLE_EQ(c.XPW_alph2, c.XEW_alph1);
    EXPECT_NEAR(c.XEW_2 * w * w, p.sumSquares, 1e-9);
    EXPECT_DOUBLE_EQ(c.XPW_2, c.XEW_2);
    EXPECT_EQ(c.A, p.A);
    EXPECT_NEAR(c.N, p.N, 0.0005);
    EXPECT_DOUBLE_EQ(c.k_nail_screw, c.NumFasteners - p.A);
    EXPECT_DOUBLE_EQ(c.k_weld, c.NumFasteners - p.A);
    EXPECT_EQ(c.EqWarpingConst_ID, p.warpingId);
  }
  EXPECT_EQ(ComputePatternConstants(36, 6, {-18, 0, 18}).PatternMM, "914/3");
}

TEST(CatalogPatterns, WarpingCombinationByFastenedValleys) {
  struct Case {
    std::vector<double> valleys;  // pitch 1: positions are valley numbers
    int id;
  };
  // Each mix is weighted by the share of the width its gaps cover.
  const Case cases[] = {
      {{0, 4, 8}, 4},
      {{0, 1, 3, 5, 6}, 5},       // gaps 1 2 2 1: D1/3 + 2 D2/3
      {{0, 1, 4, 5}, 6},          // gaps 1 3 1: 0.4 D1 + 0.6 D3
      {{0, 2, 5}, 7},             // gaps 2 3: 0.4 D2 + 0.6 D3
      {{0, 2, 4, 7}, 8},          // gaps 2 2 3: 4 D2/7 + 3 D3/7
      {{0, 3, 6, 9, 12, 14}, 9},  // gaps 3 3 3 3 2: 6 D3/7 + D2/7
      {{0, 3, 7}, 10},            // gaps 3 4: 3 D3/7 + 4 D4/7
  };
  for (const auto& c : cases) EXPECT_EQ(WarpingCombinationId(1, c.valleys), c.id) << c.id;
}

TEST(CatalogPatterns, ImpossibleLayoutsAreRejected) {
  const std::vector<double> layouts[] = {
      {-18, -18, 0, 18},  // the sidelap ribs hold different numbers of fasteners
      {-18, -9, 18},      // not whole pitches apart
      {-18, 0, 24},       // outside the panel
      {-18, -12, 6, 18},  // gaps 1, 3, 2: no combination
      {0},
  };
  for (const auto& positions : layouts)
    EXPECT_THROW(ComputePatternConstants(36, 6, positions), ECatalogSourceError);
}

}  // namespace
}  // namespace vzdia
