#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/DisplayUnits.h"

namespace vzdia {
namespace {

TEST(DisplayUnits, NamedQuantitiesInBothSystems) {
  const TDisplayUnits us(true);
  const TDisplayUnits si(false);
  const struct {
    const char* what;
    TDisplayQuantity quantity;
    double model;
    const char* text;
  } cases[] = {
      {"plan length", si.PlanLength(), 100, "30.48 m"},
      {"shear", si.Shear(), 1000, "14.6 N/mm"},
      {"uplift", us.Uplift(), 30.4, "30 psf"},
      {"detail thickness", us.DetailThickness(), 0.0358, "0.0358 in."},
      {"detail thickness SI", si.DetailThickness(), 0.0358, "0.91 mm"},
      {"steel strength SI", si.SteelStrength(), 33, "228 N/mm\u00B2"},
      {"nominal shear", us.NominalShear(), 1.5, "1.500 kip/ft"},
      {"fastener strength SI", si.FastenerStrength(), 1, "4.45 kN"},
      {"not a number", us.Shear(), std::nan(""), "-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.quantity.Format(c.model), c.text) << c.what;
  }
  EXPECT_EQ(TDisplayQuantity::Of(luFt, luM, 3).ToDisplay(1), 0.3048);
  EXPECT_EQ(TDisplayQuantity::Of(flPlf, flNPerMM, 1).Family, TUnitFamily::ForcePerLength);
}

TEST(DisplayUnits, PreciseAndPlainNumbers) {
  const TDisplayUnits us(true);
  EXPECT_EQ(us.PlanLength().FormatPrecise(6.875), "6.875 ft");
  EXPECT_EQ(TDisplayUnits(false).Thickness().FormatPrecise(1), "25.4 mm");
  EXPECT_EQ(us.Shear().FormatPrecise(std::nan("")), "-");
  EXPECT_EQ(FormatSignificant(1014.25), "1014.25");
  EXPECT_EQ(FormatSignificant(1234567), "1.23457e+06");
  EXPECT_EQ(FormatNumber(2.125, 2), "2.13");  // half away from zero, from the exact value
  for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
    EXPECT_EQ(FormatNumber(bad, 2), "-");
    EXPECT_EQ(FormatSignificant(bad), "-");
  }
}

}  // namespace
}  // namespace vzdia
