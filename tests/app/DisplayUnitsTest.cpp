/*
 * Checks the display quantities that TDisplayUnits hands out, true for US customary units and
 * false for SI: each converts a model value to its display unit and formats it with a fixed number
 * of decimals and its label, and a value that is not a number prints "-". Format gives the label
 * with Unicode superscripts, FormatMarkup the same label with sup tags for reports.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/DisplayUnits.h"

namespace vzdia {
namespace {

TEST(DisplayUnits, NamedQuantitiesInBothSystems) {
  const TDisplayUnits us(true);
  const TDisplayUnits si(false);
  // Model values are in US units: 100 becomes 30.48 m, 1000 becomes 14.6 N/mm, and an uplift of
  // 30.4 rounds to 30 psf.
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
  // Of builds a quantity from a model and a display unit; 1 ft is exactly 0.3048 m, so the exact
  // comparison holds.
  EXPECT_EQ(TDisplayQuantity::Of(luFt, luM, 3).ToDisplay(1), 0.3048);
  EXPECT_EQ(TDisplayQuantity::Of(flPlf, flNPerMM, 1).Family, TUnitFamily::ForcePerLength);
}

// The labels are the same in every program: the reports render the markup, the windows and
// the command line show the plain form.
TEST(DisplayUnits, ReportTextsKeepTheLabelMarkup) {
  const TDisplayUnits us(true);
  const TDisplayUnits si(false);
  EXPECT_EQ(si.FillStrength().FormatMarkup(3000), "20.7 N/mm<sup>2</sup>");
  EXPECT_EQ(si.FillStrength().Format(3000), "20.7 N/mm\u00B2");
  EXPECT_EQ(si.Uplift().FormatMarkup(20), "0.96 kN/m<sup>2</sup>");
  EXPECT_EQ(si.Uplift().PlainLabel(), "kN/m\u00B2");
  EXPECT_EQ(si.SteelModulusAlt().FormatMarkup(29500), "203.40 kN/mm<sup>2</sup>");
  // A model shear strength of 1.2 shows as 1200 plf.
  EXPECT_EQ(us.ShearStrength().FormatMarkup(1.2), "1200 plf");
  EXPECT_EQ(us.ShearStrength().FormatMarkup(std::nan("")), "-");
  // Quantities outside the unit families.
  EXPECT_EQ(us.FormatPerLength(2), "2.000 ft<sup>-1</sup>");
  EXPECT_EQ(si.FormatPerLength(0.3048), "1.000 m<sup>-1</sup>");
  EXPECT_EQ(us.FormatStiffnessFactor(1.2), "0.1000 in<sup>-1</sup>");
  // A stiffness of 25 gives 40.0 micro-in./lb, while 0 prints "-" instead of a flexibility.
  EXPECT_EQ(us.FormatFlexibilityOfStiffness(25), "40.0 micro-in./lb");
  EXPECT_EQ(si.FormatFlexibilityOfStiffness(25), "228.4 mm x 10<sup>-6</sup>/N");
  EXPECT_EQ(us.FormatFlexibilityOfStiffness(0), "-");
}

TEST(DisplayUnits, PreciseAndPlainNumbers) {
  const TDisplayUnits us(true);
  EXPECT_EQ(us.PlanLength().FormatPrecise(6.875), "6.875 ft");
  EXPECT_EQ(TDisplayUnits(false).Thickness().FormatPrecise(1), "25.4 mm");
  EXPECT_EQ(us.Shear().FormatPrecise(std::nan("")), "-");
  // FormatSignificant keeps six significant digits and switches to exponent form for a longer
  // number: 1234567 gives 1.23457e+06.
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
