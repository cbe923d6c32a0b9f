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

}  // namespace
}  // namespace vzdia
