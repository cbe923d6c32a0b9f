/*
 * Checks the texts built for solution lists, zone columns, zone summary rows and deflection
 * panels. The fixture gives every zone of the first area of a new project a design shear load of
 * 400 and optimizes the area once against the fake catalog. Tests then change loads or solutions
 * and rebuild the texts, expecting a dash or an empty string wherever no value exists. Imperial
 * and SI outputs are compared with model values converted by hand.
 */
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "app/ResultTexts.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// An optimized area of three zones.
class ResultTextsTest : public ::testing::Test {
 protected:
  ResultTextsTest() {
    // Every zone needs its load before OptimizeArea, so that each zone gets a best solution and a
    // list of other solutions.
    for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(400);
    OptimizeArea(*project, area, catalog);
  }

  TFakeCatalog catalog;
  // Members are built in declaration order, and area binds to this project's first area, so
  // project must stay above area.
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TArea& area = project->Deck().Areas(0);
};

TEST_F(ResultTextsTest, SolutionRowsShowUtilizationsAndCostIndex) {
  const TZone& zone = area.Zones(0);
  const auto rows = SolutionRows(zone, true, true);
  // There is one row for each entry in the zone's list of other solutions.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(zone.OtherSolutions()->Count()));
  // The first listed solution here costs as much as the best one, which gives an index of 1.00.
  EXPECT_EQ(rows[0].CostIndex, "1.00");
  const TDiaSolution& first = *zone.OtherSolutions()->Items(0);
  // Two decimals in the list of solutions.
  char utilization[32];
  // Utilization is load over strength: 400 divided by the solution's design shear, printed with
  // two decimals.
  std::snprintf(utilization, sizeof utilization, "%.2f", 400 / first.Result->DesignShear);
  EXPECT_EQ(rows[0].UtilQ, utilization);
  EXPECT_EQ(rows[0].DeckThickness,
            std::to_string(TDeckPanel::ThicknessToGauge(first.DeckThickness)) + " ga");
  EXPECT_EQ(rows[0].Sidelaps, FormatNumber(first.SidelapSpacing, 3));
  // With the second flag false the headers carry SI units in brackets after the key text.
  const auto headers = SolutionHeaders(true, false, KeyAsText);
  EXPECT_EQ(headers[4], "G_ChSolutionDlg_ColHdr_SidelapSpacing [mm]");
  EXPECT_EQ(headers[5], "G_ChSolutionDlg_ColHdr_DesignShear [N/mm]");
}

TEST_F(ResultTextsTest, SolutionRowsDashForZeroUpliftStrengthAndNoBest) {
  TZone& zone = area.Zones(0);
  auto solutions = std::make_unique<TDiaSolutions>();
  // The clone keeps the zone's own list untouched until the new list replaces it.
  auto solution = zone.OtherSolutions()->Items(0)->Clone();
  // A strength of zero would make load over strength a division by zero; the row must show a dash
  // instead.
  solution->Result->DesignUplift = 0;
  solution->Result->DesignShear = 0;
  solutions->Add(std::move(solution));
  zone.SetOtherSolutions(std::move(solutions));
  EXPECT_EQ(SolutionRows(zone, true, true)[0].UtilT, "-");
  EXPECT_EQ(SolutionRows(zone, true, true)[0].UtilQ, "-");
  // Without a best solution there is no cost to compare with, and the index becomes "-1.00".
  zone.SetBestSolution(nullptr);
  EXPECT_EQ(SolutionRows(zone, true, true)[0].CostIndex, "-1.00");
}

TEST_F(ResultTextsTest, ZoneColumnTexts) {
  const TZoneColumnTexts solved = ZoneColumn(*project, area.Zones(0), true, KeyAsText);
  // The first zone is 100 ft long, shown with two decimals and its unit.
  EXPECT_EQ(solved.Length, "100.00 ft");
  EXPECT_EQ(solved.Shear, "400 plf");
  EXPECT_TRUE(solved.IsBestApplied);
  // Same loads, same configuration: the 100 ft zone costs half of the 200 ft area.
  EXPECT_EQ(solved.CostIndex, "1.00 / 0.50");
  // The third zone costs a quarter of the area.
  EXPECT_EQ(ZoneColumn(*project, area.Zones(2), true, KeyAsText).CostIndex, "1.00 / 0.25");
  EXPECT_EQ(solved.TotalCost.front(), '$');  // English: "$1,234.56"

  // Raising the load to 500 leaves this zone without a solution.
  area.Zones(1).SetDesignShearLoad(500);
  // The translator returns the no-solution text for every key. ZoneColumn spreads it over the
  // frame-fastener and sidelap-connector cells, with the first part keeping the space before the
  // last word.
  const TZoneColumnTexts open = ZoneColumn(*project, area.Zones(1), true, [](std::string_view) {
    return std::string("No solution found");
  });
  EXPECT_FALSE(open.HasSolution);
  EXPECT_EQ(open.FrameFastener, "No solution ");
  EXPECT_EQ(open.SidelapConnector, "found");
  EXPECT_EQ(open.DesignShear, "");
  // A text without a space stays whole in the first part, and the second part is empty.
  EXPECT_EQ(SplitNoSolutionText("Nothing"), (std::pair<std::string, std::string>{"Nothing", ""}));
}

// The summary row of a designed zone: its loads and strengths in the display unit, each within
// half a unit of its last printed digit of the model value converted by hand (1 plf =
// 4.448222 N / 304.8 mm, 1 psf = 0.04788026 kN/m²), utilizations load over strength.
TEST_F(ResultTextsTest, ZoneSummaryRowsInEachUnitSystem) {
  // A net uplift gives a nonzero uplift utilization; optimizing again makes the zone's result
  // account for it.
  area.Zones(1).SetNetUplift(15);
  OptimizeArea(*project, area, catalog);
  const TZone& zone = area.Zones(1);
  ASSERT_TRUE(zone.HasSolution());
  const TDiaDesignResultSDI& r = *zone.DesignResult();
  // Each case gives the factor from model to display units and the tolerance of half the last
  // printed digit: whole plf and psf, one decimal of N/mm, two decimals of kN/m².
  const struct {
    bool imperial;
    double shearFactor, upliftFactor, shearHalf, upliftHalf;
    std::string shearUnit, upliftUnit;
  } cases[] = {
      {true, 1.0, 1.0, 0.5, 0.5, "[plf]", "[psf]"},
      {false, 4.448222 / 304.8, 0.04788026, 0.05, 0.005, "[N/mm]", "[kN/m²]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imperial ? "imperial" : "SI");
    // Area index 0 and zone index 1 give mark "A2": the area letter followed by the one-based zone
    // number.
    const TZoneSummaryRow row = ZoneSummaryRow(*project, 0, 1, c.imperial, KeyAsText);
    EXPECT_EQ(row.Mark, "A2");
    ASSERT_TRUE(row.HasSolution);
    EXPECT_NEAR(std::stod(row.Shear), 400 * c.shearFactor, c.shearHalf);
    EXPECT_NEAR(std::stod(row.DesignShear), r.DesignShear * c.shearFactor, c.shearHalf);
    EXPECT_NEAR(std::stod(row.Uplift), 15 * c.upliftFactor, c.upliftHalf);
    EXPECT_NEAR(std::stod(row.DesignUplift), r.DesignUplift * c.upliftFactor, c.upliftHalf);
    EXPECT_NEAR(std::stod(row.ShearUtilization), 400 / r.DesignShear, 0.0005);
    EXPECT_NEAR(std::stod(row.UpliftUtilization), 15 / r.DesignUplift, 0.0005);
    ASSERT_EQ(row.Cost.front(), '$');
    // The cost is parsed after the dollar sign and the thousands commas are removed.
    std::string dollars = row.Cost.substr(1);
    std::erase(dollars, ',');
    EXPECT_NEAR(std::stod(dollars), zone.TotalCost(), 0.005) << row.Cost;
    EXPECT_EQ(row.Verdict, TVerdict::Ok);
    EXPECT_EQ(row.VerdictText, "Design OK");
    // Of the five configuration entries, this test checks the gauge, the frame fastener name, the
    // sidelap fastener name and the spacing.
    ASSERT_EQ(row.Configuration.size(), 5u);
    EXPECT_EQ(row.Configuration[0],
              std::to_string(TDeckPanel::ThicknessToGauge(zone.DeckThickness())) + " ga");
    EXPECT_EQ(row.Configuration[2], zone.FrameFastener()->Name);
    EXPECT_EQ(row.Configuration[3], zone.SidelapFastener()->Name);
    // By spacing: "<spacing> <unit> spacing".
    const double spacing = std::stod(row.Configuration[4]);
    // Spacing is stored in inches and shown in millimetres for SI, at 25.4 mm per inch.
    EXPECT_NEAR(spacing, zone.SidelapSpacing() * (c.imperial ? 1.0 : 25.4), 0.5);
    EXPECT_TRUE(row.Configuration[4].ends_with(" spacing")) << row.Configuration[4];
    const TZoneSummaryHeaders headers = ZoneSummaryHeaders(c.imperial, KeyAsText);
    EXPECT_EQ(headers.Zone, "Zone");
    EXPECT_EQ(headers.Shear, "Shear " + c.shearUnit);
    EXPECT_EQ(headers.Uplift, "Uplift " + c.upliftUnit);
  }
}

TEST_F(ResultTextsTest, ZoneSummaryRowOfAZoneWithoutSolution) {
  // A load of 500 leaves the third zone without a solution.
  area.Zones(2).SetDesignShearLoad(500);
  const TZoneSummaryRow row = ZoneSummaryRow(*project, 0, 2, true, KeyAsText);
  EXPECT_EQ(row.Mark, "A3");
  EXPECT_FALSE(row.HasSolution);
  EXPECT_EQ(row.Verdict, TVerdict::NoResult);
  EXPECT_EQ(row.VerdictText, "No results");
  // The load is still shown, as a bare number.
  EXPECT_EQ(row.Shear, "500");
  EXPECT_TRUE(row.Configuration.empty());
  // Joining the three texts checks at once that each of them is empty.
  EXPECT_EQ(row.DesignShear + row.ShearUtilization + row.Cost, "");
}

// Worked by hand for the 200 ft x 100 ft area with zones along x, A = 4 in.^2, wind 300 plf,
// seismic 500 plf and G' = 7 kips/in. in every zone:
//   I = 2 * 4 * 600^2 = 2880000 in.^4 (x 416231.426 = 1198746506880 mm^4)
//   flange = 5 w 200^4 12 / (I * 236000000/3): 0.12712 in. (wind), 0.21186 in. (seismic)
//   web = w 200^2 / (8 * 100 * 7 * 1000): 2.14286 in. (wind), 3.57143 in. (seismic)
//   totals 2.26998 and 3.78329 in.; 25.4 mm per in.
TEST_F(ResultTextsTest, DeflectionTextsWorkedByHand) {
  for (int i = 0; i < area.ZoneCount(); ++i) {
    // A copy of the best solution, with its G set to the 7 of the hand calculation, is applied to
    // every zone.
    TDiaSolution solution = *area.Zones(i).BestSolution();
    solution.Result->G = 7;
    area.Zones(i).ApplySolution(&solution);
  }
  SetDeflectionInputs(area, 4, 300, 500, true);
  struct Case {
    bool imperial;
    TDeflectionTexts expected;
  };
  const Case cases[] = {
      {true,
       {"4.000", "300", "500", "2880000.000 in.\u2074", "0.127 in.", "0.212 in.", "2.143 in.",
        "3.571 in.", "2.270 in.", "3.783 in."}},
      {false,
       {"2580.6", "4.4", "7.3", "1198746506880 mm\u2074", "3.23 mm", "5.38 mm", "54.43 mm",
        "90.71 mm", "57.66 mm", "96.10 mm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imperial ? "imperial" : "SI");
    const TDeflectionTexts texts = DeflectionTexts(area, c.imperial);
    EXPECT_EQ(texts.ChordArea, c.expected.ChordArea);
    EXPECT_EQ(texts.WindLoad, c.expected.WindLoad);
    EXPECT_EQ(texts.SeismicLoad, c.expected.SeismicLoad);
    EXPECT_EQ(texts.MomentOfInertia, c.expected.MomentOfInertia);
    EXPECT_EQ(texts.FlangeWind, c.expected.FlangeWind);
    EXPECT_EQ(texts.FlangeSeismic, c.expected.FlangeSeismic);
    EXPECT_EQ(texts.WebWind, c.expected.WebWind);
    EXPECT_EQ(texts.WebSeismic, c.expected.WebSeismic);
    EXPECT_EQ(texts.TotalWind, c.expected.TotalWind);
    EXPECT_EQ(texts.TotalSeismic, c.expected.TotalSeismic);
  }
}

TEST_F(ResultTextsTest, DeflectionTextsDashForWhatCannotBeComputed) {
  // Here the seismic load is 200, and the chord area is stored as given.
  SetDeflectionInputs(area, 4, 300, 200, true);
  EXPECT_EQ(area.ChordArea(), 4);
  TDeflectionTexts texts = DeflectionTexts(area, true);
  EXPECT_EQ(texts.MomentOfInertia, "2880000.000 in.\u2074");
  EXPECT_NE(texts.FlangeWind, "-");
  EXPECT_NE(texts.WebWind, "-");
  EXPECT_NE(texts.TotalWind, "-");

  // With one zone unsolved, the web term, which needs each zone's G, and both totals turn into
  // dashes. The flange term depends only on chord, load and area size, so it remains.
  area.Zones(1).SetDesignShearLoad(500);  // no solution in one zone
  texts = DeflectionTexts(area, true);
  EXPECT_NE(texts.FlangeSeismic, "-");
  EXPECT_EQ(texts.WebSeismic, "-");
  EXPECT_EQ(texts.TotalSeismic, "-");
  EXPECT_EQ(texts.TotalWind, "-");

  // A zero width makes the moment of inertia zero, and every term computed from it or from the
  // width shows a dash.
  area.SetWidth(0);
  texts = DeflectionTexts(area, true);
  for (const std::string* value : {&texts.MomentOfInertia, &texts.FlangeWind, &texts.WebWind,
                                   &texts.TotalWind, &texts.FlangeSeismic}) {
    EXPECT_EQ(*value, "-");
  }
}

}  // namespace
}  // namespace vzdia
