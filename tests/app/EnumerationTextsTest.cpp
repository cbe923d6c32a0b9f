/*
 * Checks the words shown for stored enumeration codes in windows, reports and combo boxes, and the
 * marks and titles of zones. Texts come through a lookup function; where it returns an empty
 * string, as German does for keys it does not know, the English word is used, and a code outside
 * its enumeration prints as its number in parentheses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EnumerationTexts.h"

namespace vzdia {
namespace {

// A locale database that knows a few keys in German.
std::string German(std::string_view key) {
  if (key == "G_Lb_DesignMethod") return "Bemessungsverfahren";
  if (key == "G_Lb_RelevantLoads") return "Maßgebende Lasten";
  if (key == "G_CbItem_WindLoads") return "Windlasten";
  if (key == "R_DeckConstr_Con") return "Verbunddecke";
  if (key == "R_Area") return "Feld";
  // An unknown key gives an empty string, which makes the callers fall back to English.
  return "";
}

TEST(EnumerationTexts, DesignMethodWordsOfWindowsAndReports) {
  // The list names LSD with its country, the report text without; the status text joins the
  // looked-up label and the value with a colon and two spaces.
  EXPECT_EQ(DesignMethodItems(), (std::vector<std::string>{"LRFD", "ASD", "LSD (CAN)"}));
  EXPECT_EQ(DesignMethodText(dmLSD), "LSD (CAN)");
  EXPECT_EQ(DesignMethodReportText(dmLSD), "LSD");
  EXPECT_EQ(DesignMethodStatusText(dmASD, German), "Bemessungsverfahren:  ASD");
  EXPECT_EQ(DesignMethodText(static_cast<TDesignMethod>(7)), "(7)");
}

TEST(EnumerationTexts, LocalizedWordsFallBackToEnglish) {
  EXPECT_EQ(LoadTypeStatusText(ltWind, German), "Maßgebende Lasten:  Windlasten");
  EXPECT_EQ(LoadTypeText(ltSeismic, German), "Seismic loads");
  EXPECT_EQ(LoadTypeText(ltSeismic, KeyAsText), "Seismic loads");
  EXPECT_EQ(ConstructionReportText(dcConcreteFilled, German), "Verbunddecke");
  EXPECT_EQ(ConstructionText(dcConcreteFilled, KeyAsText), "Concrete-filled deck");
  EXPECT_EQ(PanelTypeReportText(ptInterlocking, KeyAsText), "Interlocking");
  EXPECT_EQ(FillMaterialText(static_cast<TFillMaterial>(4), KeyAsText), "(4)");
}

TEST(EnumerationTexts, ZoneMarksAndTitlesNameAreaLetterAndZoneNumber) {
  const struct {
    int area, zone;
    TTextLookup text;
    std::string mark, title;
  } cases[] = {
      {0, 0, KeyAsText, "A1", "Area A, Zone 1"},
      {1, 2, KeyAsText, "B3", "Area B, Zone 3"},
      {4, 4, nullptr, "E5", "Area E, Zone 5"},
      {2, 0, German, "C1", "Feld C, Zone 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Indices count from 0: area 1, zone 2 give B3. A null lookup still gives the English title,
    // and German replaces only the area word, keeping Zone.
    EXPECT_EQ(ZoneMark(c.area, c.zone), c.mark);
    EXPECT_EQ(ZoneTitle(c.area, c.zone, c.text), c.title);
  }
}

TEST(EnumerationTexts, ComboBoxItemsFollowTheStoredCodes) {
  const struct {
    std::vector<std::string> items;
    std::size_t count;
    std::string first;
  } cases[] = {
      {LoadTypeItems(KeyAsText), 3, "Seismic loads"},
      {ConstructionItems(KeyAsText), 2, "Steel deck"},
      {FillMaterialItems(KeyAsText), 4, "Type I insulating concrete"},
      {SupportTypeItems(KeyAsText), 2, "Bar joists"},
      {PanelTypeItems(KeyAsText), 2, "Nestable panels"},
      {ZoneOrientationItems(KeyAsText), 2, "x direction"},
      {LaborTypeItems(KeyAsText), 3, "Average labor"},
      {SidelapDefinitionItems(KeyAsText), 2, "by spacing"},
      {JobSizeItems(true), 3, "< 5000 sq. ft."},
      {JobSizeItems(false), 3, "< 465 m\u00B2"},
  };
  for (const auto& c : cases) {
    // ASSERT stops the case before items[0] is read from a list of the wrong size.
    ASSERT_EQ(c.items.size(), c.count);
    EXPECT_EQ(c.items[0], c.first);
  }
  // The fill material names carry their density in the chosen unit system: 145 pcf in US units,
  // 1750 kg/m³ in SI.
  EXPECT_EQ(FillMaterialItems(KeyAsText, true)[3], "Normal weight structural concrete (145 pcf)");
  EXPECT_EQ(FillMaterialItems(KeyAsText, false)[2], "Lightweight structural concrete (1750 kg/m³)");
  EXPECT_EQ(FillMaterialItems(KeyAsText, false)[0], "Type I insulating concrete");
  EXPECT_EQ(JobSizeText(2, false), "> 4645 m\u00B2");
  EXPECT_EQ(JobSizeText(2, true), "> 50000 sq. ft.");
  EXPECT_EQ(AreaLetter(0), "A");
  EXPECT_EQ(AreaLetter(4), "E");
}

}  // namespace
}  // namespace vzdia
