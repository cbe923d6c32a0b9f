#include "app/CadUseCases.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "DecimalSeparatorScope.h"
#include "FakeCad.h"
#include "data/UnitConv.h"
#include "model/Deck.h"

namespace vzdia {
namespace {

// $INSUNITS codes of the DXF reference and the length of their unit by its definition
// (1 in. = 25.4 mm exactly; the US survey foot is 1200/3937 m).
TEST(CadUseCases, InsUnitsGiveTheInchesOfOneDrawingUnit) {
  const double surveyFootMm = 1200.0 / 3937.0 * 1000.0;
  const struct {
    int Code;
    std::optional<double> Inches;
  } cases[] = {
      {0, std::nullopt},                 // unitless
      {1, 1.0},                          // inches
      {2, 12.0},                         // feet
      {3, 63360.0},                      // miles
      {4, 1 / 25.4},                     // millimetres
      {5, 10 / 25.4},                    // centimetres
      {6, 1000 / 25.4},                  // metres
      {7, 1e6 / 25.4},                   // kilometres
      {9, 0.001},                        // mils
      {10, 36.0},                        // yards
      {13, 0.001 / 25.4},                // microns
      {14, 100 / 25.4},                  // decimetres
      {21, surveyFootMm / 25.4},         // US survey feet
      {24, 5280 * surveyFootMm / 25.4},  // US survey miles
      {17, std::nullopt},                // gigametres: no plan
      {20, std::nullopt},                // parsecs
      {25, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    const std::optional<double> inches = InchesPerDrawingUnit(c.Code);
    ASSERT_EQ(inches.has_value(), c.Inches.has_value());
    if (inches) {
      EXPECT_NEAR(*inches / *c.Inches, 1, 1e-12);
    }
  }
}

// The editor shows inches (imperial) or millimetres (SI) per unit; a positive value beyond
// the stored range (0.01 to 100000 in.) becomes its limit, 0 and below stay for OK to refuse.
TEST(CadUseCases, ScaleEditorShowsThePlanUnitAndKeepsItsLimits) {
  EXPECT_DOUBLE_EQ(CadScaleToDisplay(1, false), 25.4);
  EXPECT_DOUBLE_EQ(CadScaleToModel(304.8, false), 12);
  EXPECT_DOUBLE_EQ(CadScaleToDisplay(12, true), 12);
  const struct {
    double Typed;
    bool Imperial;
    double Kept;
  } cases[] = {{0.001, true, 0.01},  {250000, true, 100000}, {3.5, true, 3.5}, {0.1, false, 0.254},
               {3e6, false, 2.54e6}, {25.4, false, 25.4},    {0, true, 0},     {-3, false, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    EXPECT_NEAR(LimitCadScaleEditor(c.Typed, c.Imperial), c.Kept, 1e-9);
  }
  EXPECT_TRUE(std::isnan(LimitCadScaleEditor(std::numeric_limits<double>::quiet_NaN(), true)));
  EXPECT_DOUBLE_EQ(LimitCadScale(-1), kMinCadScale);
  EXPECT_DOUBLE_EQ(LimitCadScale(1e9), kMaxCadScale);
}

// A drawing 100 by 50 units: drawn when its larger side comes to 1 ft (12 in.) to 200,000 ft.
TEST(CadUseCases, AScaleDrawsTheDrawingBetweenAFootAndTheLargestPlan) {
  const TCadExtents extents{-20, 10, 80, 60};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Scale;
    bool WithExtents;
    TCadScaleVerdict Verdict;
  } cases[] = {
      {0, true, TCadScaleVerdict::NotPositive},
      {-1, true, TCadScaleVerdict::NotPositive},
      {nan, true, TCadScaleVerdict::NotPositive},
      {0, false, TCadScaleVerdict::NotPositive},
      {0.11, true, TCadScaleVerdict::TooSmall},  // 11 in.
      {0.12, true, TCadScaleVerdict::Drawn},     // 12 in.
      {24000, true, TCadScaleVerdict::Drawn},    // 200,000 ft
      {24001, true, TCadScaleVerdict::TooLarge},
      {1e-6, false, TCadScaleVerdict::Drawn},  // no drawing: only the sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Scale);
    EXPECT_EQ(CheckCadScale(c.Scale, c.WithExtents ? &extents : nullptr), c.Verdict);
  }
}

TEST(CadUseCases, RefusalNamesTheDrawingsSizeAndTheLimitInThePlanUnit) {
  const test::TDecimalSeparatorScope point(".");
  const TCadExtents extents{0, 0, 100, 50};
  const TTextLookup english = KeyAsText;
  // 100 units at 0.06 in. are 6 in. = 0.5 ft = 0.15 m.
  EXPECT_EQ(CadScaleRefusal(0.06, &extents, true, english),
            "At this scale the drawing would be 0.50 ft across, too small to be seen on the plan "
            "(at least 1.00 ft).");
  EXPECT_EQ(CadScaleRefusal(0.06, &extents, false, english),
            "At this scale the drawing would be 0.15 m across, too small to be seen on the plan "
            "(at least 0.30 m).");
  // 100 units at 30000 in. are 250,000 ft.
  EXPECT_NE(CadScaleRefusal(30000, &extents, true, english).find("(at most 200000.00 ft)"),
            std::string::npos);
  EXPECT_NE(CadScaleRefusal(0, nullptr, true, english).find("greater than 0"), std::string::npos);
  EXPECT_EQ(CadScaleRefusal(1, &extents, true, english), "");
}

TEST(CadUseCases, DamageTextNamesWhatWasFoundAndHowMuchWasRead) {
  const TCadDamage damage{1 | 64, 60, 11};
  EXPECT_EQ(CadDamageText(damage, KeyAsText),
            "The drawing was read only in part (the file is damaged: wrong checksums, values out "
            "of range). 60 objects could be read, 11 of them drawing objects; only what was read "
            "is shown.");
}

// The plan puts the drawing's lower left corner at its origin: the plan's 0,0 is that corner,
// in inches through the scale.
TEST(CadUseCases, PlanOriginIsTheBackgroundsLowerLeftCornerAtItsScale) {
  TDeck deck;
  EXPECT_EQ(PlanOriginOnBackground(deck).X, 0);
  deck.SetCad({'d'}, TCadKind::DXF,
              std::make_unique<test::TFakeCadImage>(TCadKind::DXF,
                                                    TCadExtents{250000, -1200, 260000, 3000}));
  deck.SetCadScale(1 / 25.4);
  const TCadOrigin origin = PlanOriginOnBackground(deck);
  EXPECT_NEAR(origin.X * 25.4, 250000, 1e-6);
  EXPECT_NEAR(origin.Y * 25.4, -1200, 1e-6);
  deck.ClearCad();
  EXPECT_EQ(PlanOriginOnBackground(deck).Y, 0);
}

}  // namespace
}  // namespace vzdia
