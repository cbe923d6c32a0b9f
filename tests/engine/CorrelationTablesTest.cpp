/*
 * Tests the two correlation tables: the tested-value lookup of TVZCTable and the sidelap spacing
 * check of TSDIScopeTable. In the VZCTable tests a design case with the power-actuated frame
 * fastener is filtered against rows built from MatchingRow. Each test changes one field to show
 * that it matches or excludes. A match returns true and writes five values; a miss returns false
 * and writes NaN to all five. In the SDIScopeTable tests one row sets the minimum spacing, and the
 * check returns whether the connector spacing of the input reaches that minimum.
 */
#include "engine/CorrelationTables.h"

#include <cmath>

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

using testing::DesignCase;

// A row matching the default design case: PAF id 2 on panel 3, nestable, #10 screw id 9,
// 22 ga, support 1/8 .. 3/8 in., 36/7, spans from 4 ft.
TVZCRow MatchingRow() {
  TVZCRow row;
  row.FrameFastener_ID = 2;
  row.Panel_ID = 3;
  row.InterlockingPanels = false;
  row.SidelapFastener_ID = 9;
  row.PanelThicknessGauge = 22;
  // The range 0.125 .. 0.375 in. contains the case's support thickness of 0.25 in. The millimetre
  // columns hold the same bounds times 25.4.
  row.SupportThicknessFrom = 0.125;
  row.SupportThicknessTo = 0.375;
  row.SupportThicknessFromMM = 3.175;
  row.SupportThicknessToMM = 9.525;
  row.Pattern_PanelWidth = 36;
  row.Pattern_NumFasteners = 7;
  // A row applies only from this span on; the case span is 6 ft, so 4 passes.
  row.MinSpan = 4;
  // The lookup divides Q_f and Q_s by 1000, so 1850 reads back as 1.85 and 700 as 0.7. Factor,
  // tensile resistance and spacing come back unscaled.
  row.Q_f = 1850;
  row.Q_s = 700;
  row.CorrelationFactor = 0.93;
  row.NomTensileResistance = 1200;
  row.MinSidelapSpacing = 12;
  return row;
}

class VZCTable : public ::testing::Test {
 protected:
  VZCTable() { c.frame = testing::PowderActuated(); }
  bool Lookup() { return table.GetVZCData(c.input, qf, qs, factor, tensile, minSpacing); }
  DesignCase c;
  TVZCTable table;
  // The outputs start at 0, so a NaN after a miss shows that the lookup itself wrote it.
  double qf = 0, qs = 0, factor = 0, tensile = 0, minSpacing = 0;
};

TEST_F(VZCTable, MatchingRowGivesValuesInKip) {
  table.AddRow(MatchingRow());
  ASSERT_TRUE(Lookup());
  EXPECT_EQ(qf, 1.85);
  EXPECT_EQ(qs, 0.7);
  EXPECT_EQ(factor, 0.93);
  EXPECT_EQ(tensile, 1200);
  EXPECT_EQ(minSpacing, 12);
}

TEST_F(VZCTable, EveryFilterConditionExcludes) {
  // Each lambda breaks exactly one filter of an otherwise matching row: 0.26 is above and 0.24
  // below the 0.25 in. support, gauge 20 is not the case's 22, 5 fasteners is not 7, and a minimum
  // span of 6.5 is above the 6 ft span.
  const std::function<void(TVZCRow&)> mismatches[] = {
      [](TVZCRow& r) { r.FrameFastener_ID = 3; },
      [](TVZCRow& r) { r.Panel_ID = 4; },
      [](TVZCRow& r) { r.InterlockingPanels = true; },
      [](TVZCRow& r) { r.SidelapFastener_ID = 13; },
      [](TVZCRow& r) { r.PanelThicknessGauge = 20; },
      [](TVZCRow& r) { r.SupportThicknessFrom = 0.26; },
      [](TVZCRow& r) { r.SupportThicknessTo = 0.24; },
      [](TVZCRow& r) { r.Pattern_PanelWidth = 24; },
      [](TVZCRow& r) { r.Pattern_NumFasteners = 5; },
      [](TVZCRow& r) { r.MinSpan = 6.5; },
  };
  int i = 0;
  for (const auto& mismatch : mismatches) {
    // The table is cleared each time, so only the altered row can be found.
    table.Clear();
    TVZCRow row = MatchingRow();
    mismatch(row);
    table.AddRow(row);
    EXPECT_FALSE(Lookup()) << "condition " << i;
    EXPECT_TRUE(std::isnan(qf) && std::isnan(qs) && std::isnan(factor) && std::isnan(tensile) &&
                std::isnan(minSpacing));
    ++i;
  }
}

TEST_F(VZCTable, BoundsAreInclusiveAndTheFirstRowWins) {
  // Both rows match. The first one sits on the bounds: its lower thickness 0.25 equals the support
  // and its minimum span 6 equals the span. The first row added wins, so qf is its 1.85, not 2000
  // / 1000.
  TVZCRow first = MatchingRow();
  first.SupportThicknessFrom = 0.25;
  first.MinSpan = 6;
  TVZCRow second = MatchingRow();
  second.Q_f = 2000;
  table.AddRow(first);
  table.AddRow(second);
  ASSERT_TRUE(Lookup());
  EXPECT_EQ(qf, 1.85);
}

TEST_F(VZCTable, InterlockingAndMetricColumns) {
  TVZCRow row = MatchingRow();
  row.InterlockingPanels = true;
  // Metric lookup reads only the mm columns: 0.25 in. times 25.4 gives 6.35, equal to the lower
  // bound. The row also matches only an interlocking input.
  row.SupportThicknessFrom = row.SupportThicknessTo = 99;  // inch columns must not be read
  row.SupportThicknessFromMM = 6.35;
  table.AddRow(row);
  table.ImperialUnits = false;
  c.input.InterlockingPanels = 1;
  EXPECT_TRUE(Lookup());  // 0.25 in. = 6.35 mm, inclusive
  c.input.InterlockingPanels = 0;
  EXPECT_FALSE(Lookup());
  table.ImperialUnits = true;
  c.input.InterlockingPanels = 1;
  EXPECT_FALSE(Lookup());
}

TEST_F(VZCTable, NonStandardThicknessFindsOnlyGaugeMinusOne) {
  // 0.03 in. is no gauge thickness, so a row with gauge 22 misses and only the row with gauge -1
  // matches.
  c.input.Thickness = 0.03;
  table.AddRow(MatchingRow());
  EXPECT_FALSE(Lookup());
  TVZCRow row = MatchingRow();
  row.PanelThicknessGauge = -1;
  table.AddRow(row);
  EXPECT_TRUE(Lookup());
}

TEST_F(VZCTable, FilterNumbersCarryFifteenDigits) {
  TVZCRow row = MatchingRow();
  row.MinSpan = 6.0000000000000001;  // the same double as 6
  table.AddRow(row);
  // Compared exactly, 6 - 1e-15 is below the minimum span of 6. Rounded to 15 significant digits
  // it becomes 6, so the inclusive test passes.
  c.input.Span = 6.0 - 1e-15;  // written as 6 in a filter
  EXPECT_TRUE(Lookup());
  EXPECT_EQ(RoundToFilterPrecision(0.1 + 0.2), 0.3);
  EXPECT_EQ(RoundToFilterPrecision(0.25 * 25.4), 6.35);
}

TEST_F(VZCTable, NullValueOfTheMatchingRowRaises) {
  TVZCRow row = MatchingRow();
  // A matching row whose Q_s is empty throws instead of returning NaN.
  row.Q_s.reset();
  table.AddRow(row);
  EXPECT_THROW(Lookup(), EVariantTypeCastError);
}

class SDIScopeTable : public ::testing::Test {
 protected:
  SDIScopeTable() {
    // The row is built to match this fastener, 22 ga, the 0.25 in. support and the 36/7 pattern;
    // its minimum is 15 in.
    c.frame = testing::PowderActuated();  // id 2
    row.FrameFastener_ID = 2;
    row.PanelThicknessGauge = 22;
    row.SupportThicknessFrom = 0.125;
    row.SupportThicknessTo = 0.375;
    row.SupportThicknessFromMM = 3.175;
    row.SupportThicknessToMM = 9.525;
    row.Pattern_PanelWidth = 36;
    row.Pattern_NumFasteners = 7;
    row.MinSidelapSpacing = 15;
  }
  DesignCase c;
  TSDIScopeRow row;
  TSDIScopeTable table;
  // Starts at -1 so that every written value, 0 included, can be seen.
  double minSpacing = -1;
};

TEST_F(SDIScopeTable, ComparesTheConnectorSpacingWithTheMinimum) {
  table.AddRow(row);
  c.input.Span = 5;
  const struct {
    double perSpan;
    bool ok;
  } cases[] = {{4, true}, {5, false}, {0, true}};  // 15 in., 12 in., 60 in.
  for (const auto& k : cases) {
    c.input.SidelapsPerSpan = k.perSpan;
    EXPECT_EQ(table.CheckSDIScope(c.input, minSpacing), k.ok) << k.perSpan;
    EXPECT_EQ(minSpacing, 15);
  }
}

TEST_F(SDIScopeTable, NoRowNullRowAndFastenersOutsideTheRecommendation) {
  // With no rows the check passes and reports a minimum of 0.
  EXPECT_TRUE(table.CheckSDIScope(c.input, minSpacing));
  EXPECT_EQ(minSpacing, 0);

  row.MinSidelapSpacing.reset();
  table.AddRow(row);
  // A matching row with no minimum fails the check, and the reported minimum is still 0.
  EXPECT_FALSE(table.CheckSDIScope(c.input, minSpacing));
  EXPECT_EQ(minSpacing, 0);

  for (int id : {1, 3, 9}) EXPECT_TRUE(TSDIScopeTable::IsSubjectToScope(id));
  // Id 4 is not subject to the recommendation, so the check passes before it reads the pattern.
  c.frame.ID = 4;
  c.input.Pattern = nullptr;  // not even looked at
  EXPECT_TRUE(table.CheckSDIScope(c.input, minSpacing));
  EXPECT_EQ(minSpacing, 0);
}

}  // namespace
}  // namespace vzdia
