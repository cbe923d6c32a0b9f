#include "app/BillOfMaterials.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/DisplayUnits.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// Area A optimized (three zones with different loads), area B's two zones left without a
// solution; the zones of A are then given one gauge by hand in two of them so that the totals
// add up more than one zone per line.
class BillOfMaterialsTest : public ::testing::Test {
 protected:
  BillOfMaterialsTest() {
    TArea& a = project->Deck().Areas(0);
    for (int i = 0; i < a.ZoneCount(); ++i) {
      a.Zones(i).SetDesignShearLoad(300 + 200 * i);
      a.Zones(i).SetNetUplift(20);
    }
    OptimizeArea(*project, a, catalog);
    TArea& b = project->Deck().Areas(project->Deck().AddArea(0xFF, 60, 40, 0, 120));
    b.SplitZone(0);
  }

  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
};

// The counts are the estimator's: each zone's quantities times the unit prices give the cost
// the zones grid shows, and the totals are the sums of the zones.
TEST_F(BillOfMaterialsTest, ZoneQuantitiesTimesUnitPricesGiveTheZoneCost) {
  const TBillOfMaterials bom = BuildBillOfMaterials(*project, catalog);
  ASSERT_EQ(bom.Zones.size(), 5u);
  EXPECT_EQ(bom.ZonesWithoutSolution, 2);
  const TArea& a = project->Deck().Areas(0);
  double total = 0, area = 0, frames = 0, sidelaps = 0;
  for (int i = 0; i < 3; ++i) {
    const TBomZone& z = bom.Zones[i];
    const TZone& zone = a.Zones(i);
    ASSERT_TRUE(z.HasSolution) << i;
    EXPECT_EQ(z.Gauge, zone.Gauge());
    EXPECT_EQ(z.FrameFastener, zone.FrameFastener()->Name);
    EXPECT_DOUBLE_EQ(z.Quantities.DeckArea, zone.Length() * a.Width());
    EXPECT_GT(z.Quantities.FrameFasteners, 0);
    EXPECT_GT(z.Quantities.SidelapConnectors, 0);
    EXPECT_DOUBLE_EQ(z.Quantities.Cost, zone.TotalCost()) << i;
    EXPECT_NEAR(z.DeckCost() + z.FrameFastenerCost() + z.SidelapCost(), zone.TotalCost(),
                1e-9 * zone.TotalCost())
        << i;
    total += zone.TotalCost();
    area += z.Quantities.DeckArea;
    frames += z.Quantities.FrameFasteners;
    sidelaps += z.Quantities.SidelapConnectors;
  }
  for (int i = 3; i < 5; ++i) {
    EXPECT_FALSE(bom.Zones[i].HasSolution);
    EXPECT_EQ(bom.Zones[i].AreaIndex, 1);
    EXPECT_EQ(bom.Zones[i].Quantities.Cost, 0);
  }
  EXPECT_NEAR(bom.TotalCost, total, 1e-9 * total);
  double itemArea = 0, itemFrames = 0, itemSidelaps = 0, itemCost = 0;
  for (const TBomItem& item : bom.Items) {
    itemCost += item.Cost;
    if (item.Material == TBomMaterial::Deck) itemArea += item.Quantity;
    if (item.Material == TBomMaterial::FrameFastener) itemFrames += item.Quantity;
    if (item.Material == TBomMaterial::SidelapConnector) itemSidelaps += item.Quantity;
  }
  EXPECT_DOUBLE_EQ(itemArea, area);
  EXPECT_NEAR(itemFrames, frames, 1e-9);
  EXPECT_NEAR(itemSidelaps, sidelaps, 1e-9);
  EXPECT_NEAR(itemCost, total, 1e-9 * total);
}

// One total line per panel and gauge and per fastener type, zones of the same kind summed.
TEST_F(BillOfMaterialsTest, TotalsGroupByPanelGaugeAndType) {
  TArea& a = project->Deck().Areas(0);
  for (int i = 0; i < a.ZoneCount(); ++i) {
    a.Zones(i).SetDeckThicknessByGauge(20);
    a.Zones(i).SetFrameFastener(catalog.paf.get());
  }
  const TBillOfMaterials bom = BuildBillOfMaterials(*project, catalog);
  int deckLines = 0, frameLines = 0;
  for (const TBomItem& item : bom.Items) {
    if (item.Material == TBomMaterial::Deck) {
      ++deckLines;
      EXPECT_EQ(item.Gauge, 20);
      EXPECT_DOUBLE_EQ(item.Quantity, a.Length() * a.Width());
    }
    if (item.Material == TBomMaterial::FrameFastener) {
      ++frameLines;
      EXPECT_EQ(item.Name, catalog.paf->Name);
    }
  }
  EXPECT_EQ(deckLines, 1);
  EXPECT_EQ(frameLines, 1);
}

// The texts in SI: m² with one decimal, zones without a solution named as such; the CSV file
// holds the same texts and the XLSX file is written.
TEST_F(BillOfMaterialsTest, TextsAndFiles) {
  const TBillOfMaterials bom = BuildBillOfMaterials(*project, catalog);
  const TBomTexts si = BillOfMaterialsTexts(bom, false, KeyAsText);
  ASSERT_EQ(si.ZoneRows.size(), 5u);
  EXPECT_NE(si.ZoneHeader[4].Text.find("m\u00B2"), std::string::npos) << si.ZoneHeader[4].Text;
  const double m2 = bom.Zones[0].Quantities.DeckArea * 0.09290304;
  EXPECT_NEAR(si.ZoneRows[0][4].Number, m2, 1e-9);
  EXPECT_EQ(si.ZoneRows[0][4].Text, FormatNumber(m2, 1));
  EXPECT_EQ(si.ZoneRows[0][0].Text, "A");
  EXPECT_EQ(si.ZoneRows[3][0].Text, "B");
  EXPECT_EQ(si.ZoneRows[3][3].Text, "No results");
  EXPECT_EQ(si.TotalRow.back().Text, FormatNumber(bom.TotalCost, 2));
  const TBomTexts imperial = BillOfMaterialsTexts(bom, true, KeyAsText);
  EXPECT_EQ(imperial.ZoneRows[0][4].Text, FormatNumber(bom.Zones[0].Quantities.DeckArea, 0));

  const auto dir = std::filesystem::temp_directory_path();
  const std::string csv = (dir / "vzdia-bom-test.csv").string();
  const std::string xlsx = (dir / "vzdia-bom-test.xlsx").string();
  ExportBillOfMaterialsCsv(si, csv);
  ExportBillOfMaterialsXlsx(si, xlsx);
  std::ifstream in(csv, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), TableCsvText(BillOfMaterialsGrid(si)));
  EXPECT_NE(read.str().find("No results"), std::string::npos);
  EXPECT_GT(std::filesystem::file_size(xlsx), 1000u);
  std::filesystem::remove(csv);
  std::filesystem::remove(xlsx);
  EXPECT_THROW(ExportBillOfMaterialsCsv(si, (dir / "no-such-dir" / "x.csv").string()), Exception);
}

}  // namespace
}  // namespace vzdia
