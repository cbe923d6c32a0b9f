/*
 * Checks that the table generator runs one design per column value and row value, which
 * Result(col, row) returns. The fixture joins a calculator that has no data provider to an
 * always-in-scope checker, passes that calculator to the generator and copies the shared design
 * case into the generator's input. Each test picks both axis parameters, adds values and calls
 * Generate before reading the cells.
 */
#include "engine/TableGenerator.h"

#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/Exceptions.h"

namespace vzdia {
namespace {

// Accepts every input and reports no minimum sidelap spacing, so scope never limits a cell.
struct NoScope : ISDIScopeChecker {
  bool CheckSDIScope(const TDiaDesignInput&, double& m) const override {
    m = 0;
    return true;
  }
};

class TableGenerator : public ::testing::Test {
 protected:
  // Members are built in declaration order, so scope exists before calc takes its address, and
  // calc exists before the generator takes its address.
  TableGenerator() : calc(nullptr, &scope), generator(&calc) { *generator.Input = c.input; }
  testing::DesignCase c;
  NoScope scope;
  TDiaDesignCalcSDI calc;
  TDiaTableGenerator generator;
};

TEST_F(TableGenerator, SpansAcrossSpacingsDown) {
  generator.SetColParam(kParamSpan);
  generator.SetRowParam(kParamSidelapSpacing);
  generator.AddSpan(3);
  generator.AddSpan(4);
  generator.AddSidelapSpacing(12);
  generator.AddSidelapSpacing(24);
  generator.Generate();
  ASSERT_EQ(generator.ResultCount(), 4);
  const double expected[] = {3, 4, 1.5, 2};
  for (int i = 0; i < 4; ++i) {
    // For i = 2 this is span 3 at spacing 24: 3 * 3 * 12 / 24 = 4.5.
    EXPECT_DOUBLE_EQ(generator.Result(i % 2, i / 2)->n_s, 3 * expected[i]) << i;
  }
  // The span of a cell shows in the edge strength: Sne = (8 + n_e) Qf / (3 L).
  const auto* cell = generator.Result(1, 0);
  EXPECT_DOUBLE_EQ(cell->Sne, (8 + cell->n_e) * cell->Qf / 12);
  // With two columns, column 2 of row 0 has the same flat index, 2, as column 0 of row 1. Column 0
  // of row 2 is index 4, past the four results, so it gives nullptr.
  EXPECT_EQ(generator.Result(2, 0), generator.Result(0, 1));  // index arithmetic only
  EXPECT_EQ(generator.Result(0, 2), nullptr);
}

TEST_F(TableGenerator, RowSpansBeforeColumnSpacings) {
  generator.SetRowParam(kParamSpan);
  generator.SetColParam(kParamSidelapSpacing);
  generator.AddSpan(3);
  generator.AddSpan(6);
  generator.AddSidelapSpacing(12);
  generator.AddSidelapSpacing(36);
  generator.Generate();
  const double expected[] = {3, 1, 6, 2};  // span * 12 / spacing
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(generator.Result(i % 2, i / 2)->n_s, 3 * expected[i]) << i;
  }
}

TEST_F(TableGenerator, SpacingsWithThicknessesUseTheInputSpan) {
  generator.Input->Span = 5;
  generator.SetRowParam(kParamSidelapSpacing);
  generator.SetColParam(kParamThickness);
  generator.AddSidelapSpacing(20);
  generator.AddThickness(0.0295, 0.16);
  generator.AddThickness(0.0358, 0.20);
  generator.Generate();
  // Span 5 at spacing 20: 3 * 5 * 12 / 20 = 9. The span comes from Input because neither axis is a
  // span.
  EXPECT_DOUBLE_EQ(generator.Result(0, 0)->n_s, 9);
  EXPECT_DOUBLE_EQ(generator.Result(1, 0)->K2, 29500 * 0.0358);
}

TEST_F(TableGenerator, InvalidAxisPairsRaiseAndKeepResults) {
  generator.AddSpan(4);
  generator.AddSidelapCount(2);
  // The default axes take one span and one sidelap count, so the failing calls below must keep
  // this single cell.
  generator.Generate();
  ASSERT_EQ(generator.ResultCount(), 1);
  const struct {
    std::uint8_t col, row;
    const char* message;
  } table[] = {{0, 0, "Same parameter for columns and rows"},
               {1, 2, "Invalid combination of parameters"},
               {2, 1, "Invalid combination of parameters"}};
  for (const auto& row : table) {
    generator.SetColParam(row.col);
    generator.SetRowParam(row.row);
    try {
      generator.Generate();
      FAIL() << row.message;
    } catch (const Exception& e) {
      // The thrown error is the base Exception class itself.
      EXPECT_STREQ(e.ClassName(), "Exception");
      EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(generator.ResultCount(), 1);
  }
}

TEST_F(TableGenerator, EmptyAxisAndAddingDiscardResults) {
  generator.AddSpan(4);
  // An axis with no values gives an empty table, not an error.
  generator.Generate();
  EXPECT_EQ(generator.ResultCount(), 0);  // no counts
  EXPECT_EQ(generator.Result(0, 0), nullptr);
  generator.AddSidelapCount(3);
  generator.Generate();
  EXPECT_EQ(generator.ResultCount(), 1);
  generator.AddSidelapCount(4);
  // Adding any value drops the earlier results before the next Generate.
  EXPECT_EQ(generator.ResultCount(), 0);
  generator.SetColParam(9);
  // An unknown parameter number leaves the axis with no columns.
  EXPECT_EQ(generator.ColCount(), 0);
}

TEST_F(TableGenerator, PatternAndConnectorAxes) {
  testing::DesignCase other;
  other.pattern.XEW_alph1 = 1.0;
  other.sidelap.EqFastStrength_ID = 17;
  generator.SetColParam(kParamPattern);
  generator.SetRowParam(kParamSidelapFastener);
  generator.AddPattern(&c.pattern);
  generator.AddPattern(&other.pattern);
  generator.AddSidelapFastener(&c.sidelap);
  generator.AddSidelapFastener(&other.sidelap);
  generator.Generate();
  EXPECT_GT(generator.Result(0, 0)->Sne, generator.Result(1, 0)->Sne);
  EXPECT_NE(generator.Result(0, 0)->Qs, generator.Result(0, 1)->Qs);
}

TEST_F(TableGenerator, CalculationErrorLeavesNoResults) {
  generator.AddSpan(4);
  generator.AddSpan(0);
  generator.AddSidelapCount(2);
  // The zero span throws, and the cell already computed for span 4 is discarded too.
  EXPECT_THROW(generator.Generate(), EZeroDivide);
  EXPECT_EQ(generator.ResultCount(), 0);
}

}  // namespace
}  // namespace vzdia
