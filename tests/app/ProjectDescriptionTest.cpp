/*
 * Tests the JSON description of a project: ProjectFromDescription builds a TDiaProject from a
 * description, resolving deck panels and fasteners through a catalog, and DescribeProject writes
 * one back in US or SI units. Round trips check that describing, parsing and rebuilding reproduce
 * the same description; optimized zones gain a solution member that reading leaves out. Invalid
 * members raise EDescriptionError with a message that starts with the member's path. The colour
 * helpers convert between #RRGGBB text and the stored 0x00BBGGRR value.
 */
#include <string>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "app/ProjectUseCases.h"

namespace vzdia {
namespace {

using nlohmann::json;
using testing::TFakeCatalog;

// Sample description with two areas: the first sets most members, with zone lengths 30 + 60 + 30
// adding up to its length of 120 and a fixed gauge and frame fastener in the middle zone, while
// the second gives only its sizes, orientation y and two empty zones, so defaults fill the rest.
json Warehouse() {
  return json::parse(R"({
    "units": "US",
    "project": {"projectTitle": "Warehouse", "company": "ACME", "date": "2026-03-01"},
    "purchaseOrder": {"orderId": "PO-7", "billingAddress": {"city": "Staten Island"}},
    "settings": {"designMethod": "LRFD", "relevantLoads": "seismic", "laborType": "union shop",
                 "state": "NY", "zipCode": "103", "city": "STATEN ISLAND",
                 "sidelapsBySpacing": false, "safetyFactors": {"SSMW": 0.6}},
    "deck": {"construction": "steel deck"},
    "areas": [
      {"color": "#00FF80", "x": 10, "y": 20, "length": 120, "width": 60,
       "supportSpacing": 5, "supportThickness": 0.25, "deckPanel": 3,
       "sidelapCount": {"from": 2, "to": 6, "increment": 2}, "chordArea": 4,
       "windLineLoad": 300,
       "zones": [{"length": 30, "shear": 450, "uplift": 25},
                 {"length": 60, "shear": 300, "uplift": 20,
                  "fix": {"gauge": 20, "frameFastener": 2}},
                 {"length": 30, "shear": 450, "uplift": 25}]},
      {"length": 40, "width": 40, "zoneOrientation": "y", "zones": [{}, {}]}
    ]})");
}

TEST(ProjectDescription, BuildsTheDescribedProject) {
  TFakeCatalog catalog;
  const auto project = ProjectFromDescription(Warehouse(), catalog);
  EXPECT_EQ(project->Text(TDiaProject::Field::ProjectTitle), "Warehouse");
  EXPECT_EQ(ProjectDateToText(project->Date()), "2026-03-01");
  EXPECT_EQ(project->PurchaseOrder().BillingAddress().Text(TAddress::Field::City), "Staten Island");
  const TDesignSettings& settings = project->DesignSettings();
  // Text values become indices: LRFD gives design method 0, seismic gives relevant loads 0 and
  // union shop gives labor type 2.
  EXPECT_EQ(settings.DesignMethod(), 0);
  EXPECT_EQ(settings.RelevantLoads(), 0);
  EXPECT_EQ(settings.LaborType(), 2);
  // SSMW is given as 0.6, while SSME, not given, keeps 0.65.
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSMW), 0.6);
  EXPECT_EQ(settings.Factor(TSafetyFactor::SSME), 0.65);
  ASSERT_EQ(project->Deck().AreaCount(), 2);
  const TArea& area = project->Deck().Areas(0);
  // #00FF80 is red 00, green FF, blue 80, stored with blue in the high byte as 0x80FF00.
  EXPECT_EQ(area.Color(), 0x80FF00);  // 0x00BBGGRR
  EXPECT_EQ(area.PositionY(), 20);
  EXPECT_EQ(area.SupportSpacing(), 5);
  EXPECT_EQ(area.SidelapsTo(), 6);
  // sidelapCount sets only the count range, so the spacing range keeps its upper value of 36.
  EXPECT_EQ(area.SidelapSpacingTo(), 36);  // new-area default kept
  ASSERT_EQ(area.ZoneCount(), 3);
  EXPECT_EQ(area.Zones(1).Length(), 60);
  EXPECT_EQ(area.Zones(2).DesignShearLoad(), 450);
  EXPECT_TRUE(area.Zones(1).FixDeckThickness());
  EXPECT_EQ(area.Zones(1).Gauge(), 20);
  // Frame fastener 2 resolves to the catalog's paf object, compared by pointer.
  EXPECT_EQ(area.Zones(1).FrameFastener(), catalog.paf.get());
  const TArea& second = project->Deck().Areas(1);
  // Orientation y is stored as 1.
  EXPECT_EQ(second.ZoneOrientation(), 1);
  // The two empty zones share the area length of 40 equally, 20 each.
  EXPECT_EQ(second.Zones(0).Length(), 20);
}

TEST(ProjectDescription, RoundTripsThroughTheProject) {
  TFakeCatalog catalog;
  const auto project = ProjectFromDescription(Warehouse(), catalog);
  // false writes US units; the second description must equal the first exactly, so a describe,
  // parse, build and describe cycle changes nothing.
  const auto described = DescribeProject(*project, false);
  const auto rebuilt = ProjectFromDescription(json::parse(described.dump()), catalog);
  EXPECT_EQ(DescribeProject(*rebuilt, false), described);

  // true describes in SI; reading that back restores the US values within 1e-9, while the gauge
  // stays 20.
  const auto si = DescribeProject(*project, true);
  const auto fromSi = ProjectFromDescription(json::parse(si.dump()), catalog);
  EXPECT_NEAR(fromSi->Deck().Areas(0).Length(), 120, 1e-9);
  EXPECT_NEAR(fromSi->Deck().Areas(0).Zones(0).DesignShearLoad(), 450, 1e-9);
  EXPECT_EQ(fromSi->Deck().Areas(0).Zones(1).Gauge(), 20);
}

TEST(ProjectDescription, OptimizedZonesDescribeTheirSolutionWhichReadingIgnores) {
  TFakeCatalog catalog;
  auto project = ProjectFromDescription(Warehouse(), catalog);
  // Optimizing gives zones a best solution, which DescribeProject writes under solution; with this
  // catalog the cost index is 1.0.
  OptimizeProject(*project, catalog);
  const auto described = DescribeProject(*project, false);
  const auto& zone = described["areas"][0]["zones"][0];
  ASSERT_TRUE(zone.contains("solution"));
  EXPECT_EQ(zone["solution"]["costIndex"], 1.0);
  const auto rebuilt = ProjectFromDescription(json::parse(described.dump()), catalog);
  // Reading ignores the solution member, so the rebuilt zone has none.
  EXPECT_FALSE(rebuilt->Deck().Areas(0).Zones(0).HasSolution());

  // Without a best solution the cost index is not a number, written as every JSON output
  // writes it.
  project->Deck().Areas(0).Zones(0).SetBestSolution(nullptr);
  // After the best solution is cleared the solution member is still written, its cost index the
  // string NaN, since JSON has no NaN number.
  EXPECT_EQ(DescribeProject(*project, false)["areas"][0]["zones"][0]["solution"]["costIndex"],
            "NaN");
}

TEST(ProjectDescription, ErrorsNameTheMember) {
  TFakeCatalog catalog;
  struct Case {
    const char* pointer;
    json value;
    const char* message;
  } cases[] = {
      {"/areas/0/zones/1/shear", "a lot", "areas[0].zones[1].shear: expected a number"},
      {"/areas/0/zones/0/length", 31, "areas[0].zones[0]: the zone lengths add up to"},
      {"/areas/0/deckPanel", 99, "areas[0].deckPanel: no deck panel 99"},
      {"/areas/0/color", "red", "areas[0].color: expected a colour"},
      {"/settings/designMethod", "LFRD", "settings.designMethod: expected one of"},
      {"/areas/0/zones/1/fix/gauge", 21, "areas[0].zones[1].fix.gauge: not a deck gauge"},
      {"/areas/0/zones/1/fix/frameFastener", 404, "areas[0].zones[1].fix.frameFastener: no such"},
      {"/areas/0/colour", "#FF0000", "areas[0].colour: unknown member"},
      {"/project/date", "2026-02-30", "project.date: not a valid date"},
      {"/areas/1/zones", json::array(), "areas[1].zones: expected 1 to 5 zones"},
  };
  // Each case changes one member of the sample through its JSON pointer and expects the build to
  // fail: 31 makes the zones add up to 121 instead of 120, colour is a misspelt key, and an empty
  // zones array breaks the 1-to-5 rule.
  for (const Case& c : cases) {
    json description = Warehouse();
    description[json::json_pointer(c.pointer)] = c.value;
    try {
      ProjectFromDescription(description, catalog);
      ADD_FAILURE() << c.pointer << " accepted";
    } catch (const EDescriptionError& e) {
      // rfind at position 0 checks that the message begins with the path and listed text.
      EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
    }
  }
}

TEST(ProjectDescription, Colours) {
  // 0x0000FF holds red in its low byte, so it reads #FF0000; #3366ff is read in lower case as
  // 0xFF6633, and a five-digit text is refused.
  EXPECT_EQ(ColorToText(0x0000FF), "#FF0000");
  EXPECT_EQ(ColorFromText("#3366ff"), 0xFF6633);
  EXPECT_THROW(ColorFromText("#12345"), EArgumentError);
}

}  // namespace
}  // namespace vzdia
