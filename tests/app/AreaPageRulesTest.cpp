/*
 * Tests of the area page's rules that turn project, area and zone state into page decisions: which
 * zone commands are enabled, a zone column's shade and verdict tooltip, the panel-moment line,
 * progress texts and bar steps, the zones grid as tab-separated text, and a drop-down width. Each
 * test starts from a new project over the fake catalog with every zone's shear load at 400. Most
 * tests optimize the first area first, so that results and solutions exist. Texts use KeyAsText,
 * so the expected strings hold resource keys.
 */
#include "app/AreaPageRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "AppFixtures.h"
#include "app/AreaUseCases.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

class AreaPageRulesTest : public ::testing::Test {
 protected:
  // Every zone gets the same shear load, so the verdict cases below compare against 400 plf.
  AreaPageRulesTest() {
    for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(400);
  }
  // Tests that need a design result, a best solution or other solutions call this first.
  void Optimize() { OptimizeArea(*project, area, catalog); }
  // A hand-made result for the zone's present configuration.
  TDiaDesignResultSDI& Result() { return const_cast<TDiaDesignResultSDI&>(*zone.DesignResult()); }

  TFakeCatalog catalog;
  // The project is declared before area and zone because those references are initialized from it
  // in declaration order.
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TArea& area = project->Deck().Areas(0);
  TZone& zone = area.Zones(0);
};

TEST_F(AreaPageRulesTest, ZoneCommandsFollowAreaAndZoneState) {
  // Without an area, splitting is off but Optimize stays available.
  EXPECT_FALSE(ZoneCommandState(nullptr, 0).SplitZone);
  EXPECT_TRUE(ZoneCommandState(nullptr, 0).Optimize);

  TZoneCommandState s = ZoneCommandState(&area, 0);
  EXPECT_TRUE(s.SplitZone);
  EXPECT_TRUE(s.DeleteZone);
  EXPECT_FALSE(s.OtherSolutions);
  EXPECT_FALSE(s.Deflection);
  s = ZoneCommandState(&area, -1);  // the row header column: no zone
  EXPECT_FALSE(s.SplitZone);
  EXPECT_TRUE(s.DeleteZone);

  // After optimization the result-dependent commands turn on, while Reset stays off because the
  // best solution is still applied.
  Optimize();
  s = ZoneCommandState(&area, 0);
  EXPECT_TRUE(s.OtherSolutions && s.ResultTable && s.ProductInfo && s.Deflection);
  EXPECT_FALSE(s.ResetSolution);
  ChooseSolution(zone, 1);
  EXPECT_TRUE(ZoneCommandState(&area, 0).ResetSolution);
  EXPECT_FALSE(ZoneCommandState(&area, 0).CopyRestrictions);
  // Copying restrictions needs at least one restriction set on the zone.
  SetRestriction(*project, zone, TZoneRow::Pattern, true);
  EXPECT_TRUE(ZoneCommandState(&area, 0).CopyRestrictions);

  // A zone 0.015 ft long can no longer be split.
  zone.SetLength(0.015);
  EXPECT_FALSE(ZoneCommandState(&area, 0).SplitZone);
  while (area.ZoneCount() > 1) area.DeleteZone(0);
  // The last remaining zone cannot be deleted.
  EXPECT_FALSE(ZoneCommandState(&area, 0).DeleteZone);
}

TEST_F(AreaPageRulesTest, ShadeOfAZone) {
  EXPECT_EQ(ZoneShade(ZoneColumn(*project, zone, true, KeyAsText)), TZoneShade::None);
  Optimize();
  EXPECT_EQ(ZoneShade(ZoneColumn(*project, zone, true, KeyAsText)), TZoneShade::BestApplied);
  ChooseSolution(zone, 1);
  EXPECT_EQ(ZoneShade(ZoneColumn(*project, zone, true, KeyAsText)), TZoneShade::Changed);
  ResetToBestSolution(zone);
  EXPECT_EQ(ZoneShade(ZoneColumn(*project, zone, true, KeyAsText)), TZoneShade::BestApplied);
  // With the best solution still applied, a failing result (diaphragm shear twice the design
  // shear) shades the zone NotOk instead of BestApplied.
  Result().DiaphragmShear = Result().DesignShear * 2;
  EXPECT_EQ(ZoneShade(ZoneColumn(*project, zone, true, KeyAsText)), TZoneShade::NotOk);
  EXPECT_EQ(ZoneShadeRgb(TZoneShade::NotOk), 0xFFD6CCu);
  EXPECT_EQ(ZoneShadeRgb(TZoneShade::BestApplied), 0xE0FFE0u);
  EXPECT_EQ(ZoneShadeRgb(TZoneShade::Changed), 0xCCE0FFu);
}

TEST_F(AreaPageRulesTest, VerdictNamesEveryFailedCheckOrTheGoverningOne) {
  EXPECT_EQ(ZoneVerdictText(zone, true, KeyAsText), "");
  Optimize();
  const std::string ok = ZoneVerdictText(zone, true, KeyAsText);
  // A passing verdict starts with the Ok key and names the governing check, here shear, with a
  // utilization below 1.
  EXPECT_EQ(ok.rfind("G_ZoneTip_Ok\nG_ZoneTip_GovernsShear (G_ZoneTip_Utilization 0.", 0), 0u)
      << ok;

  struct Case {
    const char* name;
    void (*spoil)(TDiaDesignResultSDI&, const TZone&);
    const char* expected;
  };
  // Each case spoils one field of the optimized result and expects its own failure line. The loads
  // in the texts come from the fixture's 400 plf and the net uplift of 30 set below.
  const Case cases[] = {
      {"shear", [](TDiaDesignResultSDI& r, const TZone&) { r.DesignShear = 300; },
       "- G_ZoneTip_ShearBelowLoad (300 plf < 400 plf)"},
      {"uplift", [](TDiaDesignResultSDI& r, const TZone&) { r.DesignUplift = 20; },
       "- G_ZoneTip_UpliftBelowLoad (20 psf < 30 psf)"},
      {"interaction", [](TDiaDesignResultSDI& r, const TZone&) { r.UtilInter = 1.25; },
       "- G_ZoneTip_Interaction (1.250 > 1.0)"},
      {"gauge", [](TDiaDesignResultSDI& r, const TZone&) { r.SidelapGaugeFailed = true; },
       "- G_ZoneTip_SidelapGauge"},
      {"scope",
       [](TDiaDesignResultSDI& r, const TZone&) {
         r.SDIScopeFailed = true;
         r.MinSidelapSpacing = 12;
       },
       "- G_ZoneTip_SDIScope (G_ZoneTip_MinSpacing 12 in.)"},
  };
  // The uplift is set before optimizing, so that the uplift case compares 20 psf against 30.
  zone.SetNetUplift(30);
  Optimize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is cloned before spoiling and restored afterwards, so each case starts from the
    // unspoiled result.
    auto saved = zone.DesignResult()->CloneSDI();
    c.spoil(Result(), zone);
    const std::string verdict = ZoneVerdictText(zone, true, KeyAsText);
    EXPECT_EQ(verdict.rfind("G_ZoneTip_NotOk\n", 0), 0u) << verdict;
    EXPECT_NE(verdict.find(c.expected), std::string::npos) << verdict;
    zone.SetDesignResult(std::move(saved));
  }
}

TEST_F(AreaPageRulesTest, PanelMomentsLineAndLabel) {
  // The new area's four moments print with three decimals joined by "; ". After clearing, each
  // prints as "-".
  EXPECT_EQ(PanelMomentsLine(area, true), "0.366; 0.284; 0.201; 0.155");
  area.PanelMoments().Clear();
  EXPECT_EQ(PanelMomentsLine(area, true), "-; -; -; -");
  EXPECT_EQ(PanelMomentsLabel(true, KeyAsText), "G_Lb_PanelMoment [in.\u2074/ft]");
}

TEST_F(AreaPageRulesTest, ProgressTextsAndSteps) {
  // The zero-based area index 4 and zone index 1 show as Area E and Zone 2.
  EXPECT_EQ(OptimizationZoneText(4, 1, 1200, KeyAsText),
            "Optimizing Area E, Zone 2 (1200 configurations)...");
  // Of 25 steps, 0, 20 and 25 are shown but 9 and 24 are not. Between shown steps the bar stays
  // put: 19 gives 10 and 24 gives 20.
  EXPECT_TRUE(ShowsConfigurationStep(0, 25));
  EXPECT_FALSE(ShowsConfigurationStep(9, 25));
  EXPECT_TRUE(ShowsConfigurationStep(20, 25));
  EXPECT_FALSE(ShowsConfigurationStep(24, 25));
  EXPECT_TRUE(ShowsConfigurationStep(25, 25));
  EXPECT_EQ(ConfigurationBarPosition(0, 25), 0);
  EXPECT_EQ(ConfigurationBarPosition(19, 25), 10);
  EXPECT_EQ(ConfigurationBarPosition(24, 25), 20);
  EXPECT_EQ(ConfigurationBarPosition(25, 25), 25);
}

TEST_F(AreaPageRulesTest, GridAsTextHasEveryRowAndZone) {
  Optimize();
  SetRestriction(*project, zone, TZoneRow::Pattern, true);
  // The header row starts with an empty label cell and gives each zone two cells, the value and a
  // restriction mark. The "x" after the pattern marks the restriction set above, and the whole
  // text has 13 lines.
  const std::string text = ZonesGridText(*project, area, true, KeyAsText);
  EXPECT_EQ(text.rfind("\tG_ColHdr_Zone 1\t\tG_ColHdr_Zone 2\t\tG_ColHdr_Zone 3\t\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("Length L\t100.00 ft\t\t50.00 ft\t\t50.00 ft\t\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Fastener Pattern\t" + zone.Pattern()->Pattern + "\tx\t"), std::string::npos)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
}

TEST_F(AreaPageRulesTest, DropDownWidth) {
  EXPECT_EQ(DropDownWidth(100, 50, 3, 8), 100);    // fits: the box width
  EXPECT_EQ(DropDownWidth(100, 96, 3, 8), 104);    // wider than box - 5
  EXPECT_EQ(DropDownWidth(100, 120, 12, 8), 145);  // scrolls: room for the scroll bar
  EXPECT_EQ(DropDownWidth(100, 20, 12, 8), 100);   // never narrower than the box
}

}  // namespace
}  // namespace vzdia
