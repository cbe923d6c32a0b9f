/*
 * Tests unit conversion between indexed units of each family and fixed-point formatting with
 * half-away-from-zero rounding. It also covers unit labels, the program-wide decimal separator,
 * parsing of typed numbers, and errors for bad unit indexes. The fixture forces "." as separator
 * for each test and restores the previous one afterwards.
 */
#include "data/UnitConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Exceptions.h"

namespace vzdia {
namespace {

class UnitConvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DecimalSeparator();
    SetDecimalSeparator(".");
  }
  // The separator is program-wide: every test leaves it as it found it.
  void TearDown() override { SetDecimalSeparator(saved_); }

 private:
  std::string saved_;
};

// Each conversion multiplies the value by the source unit's factor and divides by the target's in
// long double. volatile stops the compiler from folding the reference expression at another
// precision.
TEST_F(UnitConvTest, ConversionsReproduceTheReferenceValues) {
  EXPECT_EQ(static_cast<double>(ConvertLength(4, 1, 1)), 25.4);
  EXPECT_EQ(ConvertLength(1, 4, 25.4L), 1.0L);
  EXPECT_EQ(static_cast<double>(ConvertForcePerLength(4, 2, 100)), 1.45939);
  EXPECT_EQ(static_cast<double>(ConvertStress(6, 3, 20)), 0.9576);
  // The two force-per-length factors that do not follow from each other.
  EXPECT_EQ(static_cast<double>(ConvertForcePerLength(7, 0, 1)), 175.126);
  EXPECT_EQ(static_cast<double>(ConvertForcePerLength(6, 0, 1)), 175126.77);
  // Multiply first, then divide, in extended precision.
  volatile long double value = 3, from = 1365588.67L, to = 1000.0L;
  EXPECT_EQ(ConvertInertiaPerLength(4, 1, 3), value * from / to);
}

// Converting to the same unit must return the input untouched. memcmp over the first ten bytes,
// the value bytes of an 80-bit extended long double, catches -0.0 and NaN, which == cannot
// compare.
TEST_F(UnitConvTest, SameUnitReturnsTheValueBitForBit) {
  const long double values[] = {0.1L, -0.0L, 1e-4000L, std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::quiet_NaN()};
  for (long double v : values) {
    for (int unit = 0; unit < UnitCount(TUnitFamily::Stress); ++unit) {
      long double r = ConvertStress(unit, unit, v);
      EXPECT_EQ(std::memcmp(&r, &v, 10), 0) << unit;
    }
  }
}

// Halves round away from zero, but the binary value decides: the double 2.675 lies just below the
// half and gives 2.67. A negative result that rounds to zero prints without a sign, and NaN prints
// "-". Beyond 18 significant digits, zeros are printed.
TEST_F(UnitConvTest, FormatRoundsHalfAwayFromZero) {
  struct Case {
    long double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1.5L, 0, "2"},
      {-1.5L, 0, "-2"},
      {2.5L, 0, "3"},
      {0.5L, 0, "1"},
      {0.4L, 0, "0"},
      {0.125L, 2, "0.13"},
      {-0.125L, 2, "-0.13"},
      {2.675, 2, "2.67"},     // the double 2.675 lies below the half
      {1.0015L, 3, "1.002"},  // the long double 1.0015 lies just above
      {999.9996L, 3, "1000.000"},
      {0.99999L, 2, "1.00"},
      {-0.0001L, 2, "0.00"},
      {-0.0L, 1, "0.0"},
      {0.0L, 0, "0"},
      {1.5L, 2, "1.50"},
      {0.000123L, 5, "0.00012"},
      {1e20L, 2, "100000000000000000000.00"},
      {123456789012345678901.0L, 0, "123456789012345679000"},  // 18 significant digits
      {std::numeric_limits<long double>::quiet_NaN(), 2, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
}

// The cases show the argument order: source unit, target unit, decimals, value, then whether to
// add the label and whether to put a space before it. The Def variants take their decimals from
// the unit, so 12.5 in unit 1 prints as "13 mm". The separator set last also appears in the
// output.
TEST_F(UnitConvTest, FormatsWithLabelsAndSeparator) {
  EXPECT_EQ(FormatLength(4, 2, true, 1.5L, true), "1.50 in.");
  EXPECT_EQ(FormatConvLength(5, 0, 3, 10, true, true), "3.048 m");
  EXPECT_EQ(FormatConvLength(5, 0, 3, 10, true, false), "3.048m");
  EXPECT_EQ(FormatConvLength(5, 0, 3, 10, false, true), "3.048");
  EXPECT_EQ(UnitLabelBrLength(5), "[ft]");
  EXPECT_EQ(FormatArea(4, 1, true, 2, true), "2.0 in.<sup>2</sup>");
  EXPECT_EQ(FormatDefLength(1, true, true, 12.5L), "13 mm");
  EXPECT_EQ(FormatConvDefLength(5, 0, true, false, 10), "3.048m");
  EXPECT_EQ(FormatConvDefInertiaPerLength(4, 1, false, false, 1), "1365.59");
  SetDecimalSeparator(",");
  EXPECT_EQ(FormatConvForcePerLength(4, 2, 5, 100, true, true), "1,45939 N/mm");
}

// Both the user's separator and the point are accepted, with surrounding spaces and one leading
// sign. Thousands separators, several separators, exponents and unit text are rejected, and on
// failure value keeps its -99.
TEST_F(UnitConvTest, TypedNumbersTakeTheUsersSeparatorAndThePoint) {
  struct TCase {
    const char* Separator;
    const char* Text;
    bool Ok;
    double Value;
  };
  const TCase cases[] = {
      {",", "12,5", true, 12.5}, {",", "12.5", true, 12.5},  {",", " -0,25 ", true, -0.25},
      {",", "+3", true, 3},      {",", "1.234,5", false, 0}, {",", "1,2,3", false, 0},
      {",", ",5", true, 0.5},    {",", "", false, 0},        {",", "-", false, 0},
      {",", "1e3", false, 0},    {",", "12 ft", false, 0},   {".", "12,5", false, 0},
      {".", "12.5", true, 12.5}, {".", "7", true, 7},        {".", "--1", false, 0},
  };
  for (const TCase& c : cases) {
    SetDecimalSeparator(c.Separator);
    double value = -99;
    EXPECT_EQ(ParseDecimal(c.Text, value), c.Ok) << c.Separator << " " << c.Text;
    EXPECT_EQ(value, c.Ok ? c.Value : -99) << c.Separator << " " << c.Text;
  }
  // What is written is read back.
  SetDecimalSeparator(",");
  // With "," as separator FormatFixed writes "1234,568", and ParseDecimal reads it back as
  // 1234.568.
  double value = 0;
  EXPECT_TRUE(ParseDecimal(FormatFixed(1234.5678L, 3), value));
  EXPECT_EQ(value, 1234.568);
}

// An index outside a family's range, including -1, throws EArgumentError for conversion and labels
// alike. FormatDef for Stress unit 0 throws as well.
TEST_F(UnitConvTest, BadUnitIndexesThrow) {
  EXPECT_THROW(ConvertLength(6, 0, 1), EArgumentError);
  EXPECT_THROW(ConvertForce(0, -1, 1), EArgumentError);
  EXPECT_THROW(UnitLabelFlexibility(4), EArgumentError);
  EXPECT_THROW(FormatDef(TUnitFamily::Stress, 0, true, true, 1), EArgumentError);
}

}  // namespace
}  // namespace vzdia
