#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/CatalogTexts.h"

namespace vzdia {
namespace {

TEST(CatalogTexts, GaugeAndThicknessInBothUnitSystems) {
  const struct {
    double thickness;
    const char* gauge;
    const char* imperial;
    const char* metric;
  } cases[] = {
      {0.0598, "16 ga", "0.0598 in.", "1.52 mm"},  // nominal metric thicknesses
      {0.0474, "18 ga", "0.0474 in.", "1.21 mm"},
      {0.0358, "20 ga", "0.0358 in.", "0.91 mm"},
      {0.0295, "22 ga", "0.0295 in.", "0.76 mm"},
      {0.0239, "24 ga", "0.0239 in.", "0.61 mm"},  // no nominal: converted
      {0.0149, "28 ga", "0.0149 in.", "0.38 mm"},
      {0.05, "-", "0.0500 in.", "1.27 mm"},  // not a gauge's thickness
      {0, "-", "-", "-"},
      {std::nan(""), "-", "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thickness);
    EXPECT_EQ(GaugeText(c.thickness), c.gauge);
    EXPECT_EQ(DeckThicknessText(c.thickness, true), c.imperial);
    EXPECT_EQ(DeckThicknessText(c.thickness, false), c.metric);
  }
  EXPECT_EQ(GaugeAndThicknessText(0.0295, false), "22 ga (0.76 mm)");
  EXPECT_EQ(GaugeAndThicknessText(0.0295, true), "22 ga (0.0295 in.)");
  EXPECT_EQ(GaugeAndThicknessText(0.05, false), "1.27 mm");
  EXPECT_EQ(GaugeName(22), "22 ga");
  EXPECT_EQ(GaugeName(21), "-");
  EXPECT_TRUE(std::isnan(NominalMetricThickness(24)));
}

// The thickness a formula row prints is the one the calculation used, with the digits a hand
// check needs: in SI not the nominal metric thickness of the gauge (0.76 mm for 0.749 mm),
// which names the gauge only where the configuration is listed, marked as nominal.
TEST(CatalogTexts, DesignThicknessAsUsedAndNominalOnlyAsAName) {
  const struct {
    double thickness;
    const char* imperial;
    const char* metric;
    const char* configuration;  // SI
  } cases[] = {
      {0.0295, "0.0295 in.", "0.749 mm", "22 ga (0.76 mm nominal)"},
      {0.0598, "0.0598 in.", "1.519 mm", "16 ga (1.52 mm nominal)"},
      {0.0239, "0.0239 in.", "0.607 mm", "24 ga (0.61 mm)"},  // no nominal metric thickness
      {0.05, "0.0500 in.", "1.270 mm", "1.27 mm"},            // no gauge
      {0, "-", "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.thickness);
    EXPECT_EQ(DesignThicknessText(c.thickness, true), c.imperial);
    EXPECT_EQ(DesignThicknessText(c.thickness, false), c.metric);
    EXPECT_EQ(GaugeAndNominalText(c.thickness, false, KeyAsText), c.configuration);
  }
  EXPECT_EQ(GaugeAndNominalText(0.0295, true, KeyAsText), "22 ga (0.0295 in.)");
  const TTextLookup german = [](std::string_view key) {
    return key == "R_NominalThickness" ? std::string("Nenndicke %1") : std::string(key);
  };
  EXPECT_EQ(GaugeAndNominalText(0.0295, false, german), "22 ga (Nenndicke 0.76 mm)");
}

// The calculation designs with fewer connectors where the configured spacing is closer than the
// minimum sidelap spacing; the report states the count used and why.
TEST(CatalogTexts, SidelapCountUsedAndWhyItDiffers) {
  TDiaDesignInput input;
  input.Span = 5.906;  // ft
  TDiaDesignResultSDI result;
  const struct {
    double configured, nsUsed, minSpacing;
    bool limited;
    const char* imperial;
  } cases[] = {
      {6, 3 * 5.906, 12, true, "Limited by the minimum sidelap spacing of 12 in."},
      {6, 18, 12, false, ""},  // as configured
      {3, 9, 0, false, ""},    // no minimum applies
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    input.SidelapsPerSpan = c.configured;
    result.n_s = c.nsUsed;
    result.MinSidelapSpacing = c.minSpacing;
    const TSidelapCountUsed used = SidelapCountUsed(input, result);
    EXPECT_EQ(used.Limited, c.limited);
    EXPECT_DOUBLE_EQ(used.PerSpan, c.nsUsed / 3);
    EXPECT_EQ(SidelapLimitText(used, true, KeyAsText), c.imperial);
  }
  input.SidelapsPerSpan = 6;
  result.n_s = 3 * 5.906;
  result.MinSidelapSpacing = 12;
  EXPECT_EQ(SidelapLimitText(SidelapCountUsed(input, result), false, KeyAsText),
            "Limited by the minimum sidelap spacing of 305 mm");
}

// A zone's count is whole; an engine input derived from a spacing may not be, and must not
// read as a whole number then.
TEST(CatalogTexts, SidelapCountsWholeOrWithTwoDecimals) {
  const struct {
    double count;
    const char* text;
  } cases[] = {{0, "0"}, {3, "3"}, {12, "12"}, {2.5, "2.50"}, {2.999, "3.00"}, {std::nan(""), "-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(SidelapCountText(c.count), c.text);
  }
}

TEST(CatalogTexts, RecordNamesAndRecordsWithoutOne) {
  TFastenerPattern pattern;
  pattern.ID = 2;
  pattern.Pattern = "36/7";
  pattern.PatternMM = "914/7";
  EXPECT_EQ(PatternName(&pattern, true), "36/7");
  EXPECT_EQ(PatternName(&pattern, false), "914/7");
  TFrameFastener fastener;
  fastener.ID = 3;
  fastener.Name = "PAF X-ENP-19";
  EXPECT_EQ(FastenerName(&fastener), "PAF X-ENP-19");
  // A project opened without the product database knows its records by number only.
  fastener.Name.clear();
  pattern.PatternMM.clear();
  EXPECT_EQ(FastenerName(&fastener), "#3");
  EXPECT_EQ(PatternName(&pattern, false), "#2");
  TDeckPanel panel;
  panel.ID = 5;
  panel.PanelType = "1.5B";
  EXPECT_EQ(DeckPanelName(&panel), "1.5B");
  EXPECT_EQ(DeckPanelName(nullptr), "");
  EXPECT_EQ(FastenerName(nullptr), "");
  EXPECT_EQ(PatternName(nullptr, true), "");
}

// What d measures follows the strength equation and the stored value, never the name: the seam
// weld equation takes d as the weld's length, a connector without d has no size.
TEST(CatalogTexts, FastenerSizeByStrengthEquation) {
  const struct {
    bool Sidelap;
    double D;
    std::int32_t Equation;
    TFastenerSize Size;
  } cases[] = {
      {false, 0.625, 5, TFastenerSize::Diameter},     // arc spot weld
      {false, 0.157, 10, TFastenerSize::Diameter},    // power-actuated fastener
      {true, 0.19, 15, TFastenerSize::Diameter},      // screw
      {true, 1.5, 16, TFastenerSize::WeldLength},     // seam weld
      {true, 0.0, 17, TFastenerSize::None},           // button punch
      {true, 0.0, 15, TFastenerSize::None},           // no d stored
      {true, std::nan(""), 15, TFastenerSize::None},  // no d stored
  };
  for (const auto& c : cases) {
    TSidelapFastener sidelap;
    TFrameFastener frame;
    TFastener& f = c.Sidelap ? static_cast<TFastener&>(sidelap) : frame;
    f.Name = "Top seam weld";  // the name decides nothing
    f.d = c.D;
    f.EqFastStrength_ID = c.Equation;
    EXPECT_EQ(FastenerSize(f), c.Size) << c.D << " / " << c.Equation;
  }
}

}  // namespace
}  // namespace vzdia
