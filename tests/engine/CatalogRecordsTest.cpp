/*
 * Tests the catalog records and numeric vectors the calculation relies on: exact mapping between
 * nominal gauges and thicknesses, vector growth, bounds checks and tolerance search, and the copy
 * rules of Clone and Assign. Clone copies a record's fields but not its panel restrictions. Assign
 * from another record kind copies only the shared base fields. Restrictions are matched by object
 * identity, not by equal contents.
 */
#include "engine/CatalogRecords.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Exceptions.h"
#include "engine/Vectors.h"

namespace vzdia {
namespace {

// Only the seven listed gauges map, and the thicknesses must match exactly in both directions.
TEST(GaugeRule, MapsNominalThicknessesBothWays) {
  const struct {
    int gauge;
    double thickness;
  } table[] = {{16, 0.0598}, {18, 0.0474}, {20, 0.0358}, {22, 0.0295},
               {24, 0.0239}, {26, 0.0179}, {28, 0.0149}};
  for (const auto& row : table) {
    EXPECT_EQ(TDeckPanel::GaugeToThickness(row.gauge), row.thickness) << row.gauge;
    EXPECT_EQ(TDeckPanel::ThicknessToGauge(row.thickness), row.gauge) << row.thickness;
  }
}

// A thickness off by one part in 10^12 no longer maps, an unlisted gauge gives NaN, and a NaN
// thickness throws EInvalidOp.
TEST(GaugeRule, RejectsOtherValues) {
  EXPECT_EQ(TDeckPanel::ThicknessToGauge(0.036), -1);
  EXPECT_EQ(TDeckPanel::ThicknessToGauge(0.0358 * (1 + 1e-12)), -1);
  EXPECT_EQ(TDeckPanel::ThicknessToGauge(0.0), -1);
  EXPECT_TRUE(std::isnan(TDeckPanel::GaugeToThickness(17)));
  EXPECT_THROW(TDeckPanel::ThicknessToGauge(std::nan("")), EInvalidOp);
}

// Capacity goes 4, 8, then grows by 8 up to 72, by 1 up to 128, then by 2. Only the capacity
// changes are recorded, so 140 adds end at capacity 140.
TEST(Vectors, GrowFollowingTheWorkedSequence) {
  TIntVector v;
  std::vector<int> capacities;
  for (int i = 0; i < 140; ++i) {
    v.Add(i);
    if (capacities.empty() || capacities.back() != v.Capacity()) capacities.push_back(v.Capacity());
  }
  const std::vector<int> expected{
      4,   8,   16,  24,  32,  40,  48,  56,  64,  72,  73,  74,  75,  76,  77,  78,  79,  80,
      81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,
      99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
      117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 132, 134, 136, 138, 140};
  EXPECT_EQ(capacities, expected);
  EXPECT_EQ(v.Count(), 140);
  EXPECT_EQ(v.Get(139), 139);
}

// Add returns the new element's index, and the fifth add doubles the capacity from 4 to 8.
TEST(Vectors, FifthAddGivesCapacityEight) {
  TDoubleVector v;
  for (int i = 0; i < 4; ++i) v.Add(i);
  EXPECT_EQ(v.Capacity(), 4);
  EXPECT_EQ(v.Add(4.0), 4);
  EXPECT_EQ(v.Capacity(), 8);
}

// Both -1 and any index at or past Count throw with the fixed message, for Get and Put alike.
// Clear also frees the capacity, so index 0 is out of bounds afterwards.
TEST(Vectors, BadIndexRaisesIndexOutOfBounds) {
  TIntVector v;
  v.Add(7);
  for (int index : {-1, 1, 100}) {
    try {
      v.Get(index);
      FAIL() << index;
    } catch (const EIndexOutOfBounds& e) {
      EXPECT_STREQ(e.what(), "Index out of bounds");
    }
    EXPECT_THROW(v.Put(index, 1), EIndexOutOfBounds);
  }
  v.Clear();
  EXPECT_EQ(v.Capacity(), 0);
  EXPECT_THROW(v.Get(0), EIndexOutOfBounds);
}

TEST(Vectors, SetCapacityKeepsElementsThatFit) {
  TDoubleVector v;
  for (int i = 0; i < 6; ++i) v.Add(i * 1.5);
  v.SetCapacity(3);
  EXPECT_EQ(v.Count(), 3);
  EXPECT_EQ(v.Get(2), 3.0);
  v.SetCapacity(0);
  EXPECT_EQ(v.Count(), 0);
}

// With epsilon 0 the match is relative. 1e6 and 1e6+1e-3 differ by 1e-9 relative and stay
// distinct, while a 1e-11 offset from 1.0 misses. An explicit epsilon of 1e-10 accepts that
// offset.
TEST(Vectors, IndexOfUsesRelativeToleranceWhenEpsilonIsZero) {
  TDoubleVector v;
  v.Add(1.0);
  v.Add(1e6);
  v.Add(1e6 + 1e-3);
  EXPECT_EQ(v.IndexOf(1e6 * (1 + 1e-13)), 1);  // within 1e-12 relative
  EXPECT_EQ(v.IndexOf(1e6 + 1e-3), 2);
  EXPECT_EQ(v.IndexOf(1.0 + 1e-11), -1);
  EXPECT_EQ(v.IndexOf(1.0 + 1e-11, 1e-10), 0);
  EXPECT_EQ(v.IndexOf(5.0), -1);
}

// Every field gets a distinct non-default value, so a field that Clone or Assign fails to copy
// shows up.
TFrameFastener MakeFrameFastener() {
  TFrameFastener f;
  f.ID = 7;
  f.Name = "PAF 0.157 in., bar joists";
  f.d = 0.157;
  f.min_thick = 0.0149;
  f.max_thick = 0.0598;
  f.EqFastStrength_ID = 10;
  f.EqFlexFactor_ID = 1;
  f.Used_for_Opti = true;
  f.IsWeld = 1;
  f.d_h = 0.3;
  f.d_w = 0.5;
  f.min_sup_thick = 0.125;
  f.max_sup_thick = 0.375;
  f.min_sup_thickMM = 3.175;
  f.max_sup_thickMM = 9.525;
  f.EqNomTensileRes_ID = 3;
  return f;
}

// Clone returns a base-class pointer whose dynamic type is TFrameFastener. It copies every field
// but starts with no restricted panels, so the clone is allowed on the panel the source is not.
TEST(CatalogRecords, CloneOfFrameFastenerCopiesFieldsButNoRestrictions) {
  TDeckPanel panel;
  TFrameFastener source = MakeFrameFastener();
  source.AddRestrictedPanel(&panel);
  EXPECT_FALSE(source.IsAllowedOnPanel(&panel));

  auto clone = source.Clone();
  auto* copy = dynamic_cast<TFrameFastener*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ID, 7);
  EXPECT_EQ(copy->Name, source.Name);
  EXPECT_EQ(copy->d, 0.157);
  EXPECT_EQ(copy->min_thick, 0.0149);
  EXPECT_EQ(copy->max_thick, 0.0598);
  EXPECT_EQ(copy->EqFastStrength_ID, 10);
  EXPECT_EQ(copy->EqFlexFactor_ID, 1);
  EXPECT_TRUE(copy->Used_for_Opti);
  EXPECT_EQ(copy->IsWeld, 1);
  EXPECT_EQ(copy->d_h, 0.3);
  EXPECT_EQ(copy->d_w, 0.5);
  EXPECT_EQ(copy->min_sup_thick, 0.125);
  EXPECT_EQ(copy->max_sup_thick, 0.375);
  EXPECT_EQ(copy->min_sup_thickMM, 3.175);
  EXPECT_EQ(copy->max_sup_thickMM, 9.525);
  EXPECT_EQ(copy->EqNomTensileRes_ID, 3);
  EXPECT_TRUE(copy->RestrictedPanels().empty());
  EXPECT_TRUE(copy->IsAllowedOnPanel(&panel));
}

// Assign from a sidelap fastener takes only the shared ID and Name, and keeps the frame fastener's
// own fields.
TEST(CatalogRecords, AssignFromOtherKindCopiesOnlyBaseFields) {
  TSidelapFastener sidelap;
  sidelap.ID = 9;
  sidelap.Name = "#10 sidelap screw";
  sidelap.FromGauge = 16;
  TFrameFastener frame = MakeFrameFastener();
  frame.Assign(sidelap);
  EXPECT_EQ(frame.ID, 9);
  EXPECT_EQ(frame.Name, "#10 sidelap screw");
  EXPECT_EQ(frame.IsWeld, 1);  // own fields untouched
  EXPECT_EQ(frame.EqNomTensileRes_ID, 3);
}

// twin has the same contents as restricted but is a different object, so it stays allowed.
TEST(CatalogRecords, RestrictionsCompareByIdentity) {
  TDeckPanel restricted, twin;
  twin.Assign(restricted);
  TFrameFastener f;
  EXPECT_TRUE(f.IsAllowedOnPanel(&restricted));
  f.AddRestrictedPanel(&restricted);
  EXPECT_FALSE(f.IsAllowedOnPanel(&restricted));
  EXPECT_TRUE(f.IsAllowedOnPanel(&twin));
}

// Panel and pattern clones carry the set fields over, including text, flags and equation IDs.
TEST(CatalogRecords, PanelAndPatternClonesAreEqualCopies) {
  TDeckPanel panel;
  panel.ID = 3;
  panel.PanelType = "1.5 in. wide rib (Type B) – 36 in.";
  panel.CorrPitch = 6;
  panel.Depth = 1.5;
  panel.Dim_E = 0.875;
  panel.Dim_F = 3.5;
  panel.Dim_G = 1;
  panel.Dim_W = 1.546;
  panel.s = 8.342;
  panel.MaxSpan = 9;
  panel.PanelKind = 1;
  panel.Equation_Id = 4;
  panel.F_uLimit = 45;
  panel.UseTriServicesBuckling = true;
  panel.Width = 36;
  panel.F_yLimit = 33;
  auto copy = panel.Clone();
  EXPECT_EQ(copy->PanelType, panel.PanelType);
  EXPECT_EQ(copy->Dim_G, 1);
  EXPECT_EQ(copy->MaxSpan, 9);
  EXPECT_EQ(copy->PanelKind, 1);
  EXPECT_EQ(copy->Equation_Id, 4);
  EXPECT_TRUE(copy->UseTriServicesBuckling);
  EXPECT_EQ(copy->F_yLimit, 33);

  TFastenerPattern pattern;
  pattern.ID = 5;
  pattern.Pattern = "36/7";
  pattern.PatternMM = "914/7";
  pattern.k_weld = 6;
  pattern.EqWarpingConst_ID = 1;
  pattern.XPW_2 = 0.7778;
  auto patternCopy = pattern.Clone();
  EXPECT_EQ(patternCopy->PatternMM, "914/7");
  EXPECT_EQ(patternCopy->k_weld, 6);
  EXPECT_EQ(patternCopy->EqWarpingConst_ID, 1);
  EXPECT_EQ(patternCopy->XPW_2, 0.7778);
}

}  // namespace
}  // namespace vzdia
