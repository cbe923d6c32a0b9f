#include "app/BillOfMaterials.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "DecimalSeparatorScope.h"
#include "XlsxReadBack.h"
#include "app/DisplayUnits.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "data/UnitConv.h"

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
    // Whole pieces, at least as many as the estimate counts and less than one more.
    for (const auto& [pieces, count] :
         {std::pair{z.FrameFastenerPieces, z.Quantities.FrameFasteners},
          std::pair{z.SidelapPieces, z.Quantities.SidelapConnectors}}) {
      EXPECT_GE(static_cast<double>(pieces), count - 1e-6) << i;
      EXPECT_LT(static_cast<double>(pieces), count + 1) << i;
    }
    frames += static_cast<double>(z.FrameFastenerPieces);
    sidelaps += static_cast<double>(z.SidelapPieces);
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
  EXPECT_EQ(itemFrames, frames);
  EXPECT_EQ(itemSidelaps, sidelaps);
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
  // The cell's number is the value as printed, so that a spreadsheet adds what it shows.
  EXPECT_DOUBLE_EQ(si.ZoneRows[0][4].Number, std::round(m2 * 10) / 10);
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

// A count of pieces rounds up to whole pieces; the last bit of a rate times an area does not
// add a piece.
TEST(WholePieces, RoundsUpToWholePieces) {
  const struct {
    double Count;
    std::int64_t Pieces;
  } cases[] = {{2400.12, 2401},
               {2400.0, 2400},
               {2400.0 + 1e-9, 2400},
               {2399.9999999, 2400},
               {2400.0 + 1e-5, 2401},
               {0.3, 1},
               {1.0, 1},
               {0.0, 0},
               {-3.5, 0},
               {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(WholePieces(c.Count), c.Pieces) << c.Count;
}

// A printed number in units of its last digit, read from its text as a person reads it.
std::int64_t Units(const TBomCell& cell) {
  double value = 0;
  EXPECT_TRUE(ParseDecimal(cell.Text, value)) << cell.Text;
  EXPECT_TRUE(cell.IsNumber) << cell.Text;
  // The number a spreadsheet gets is the number printed.
  EXPECT_DOUBLE_EQ(cell.Number, value) << cell.Text;
  return std::llround(value * std::pow(10.0, cell.Decimals));
}

// The checking engineer's sums: every total row, read from its text, is the sum of the zone
// rows' texts, in both unit systems and under both decimal separators, and the texts use the
// user's separator.
TEST_F(BillOfMaterialsTest, TotalsAreTheSumsOfThePrintedRows) {
  const TBillOfMaterials bom = BuildBillOfMaterials(*project, catalog);
  int fractionalCounts = 0;
  for (const TBomZone& z : bom.Zones) {
    fractionalCounts += z.HasSolution && z.Quantities.SidelapConnectors !=
                                             std::floor(z.Quantities.SidelapConnectors);
  }
  ASSERT_GT(fractionalCounts, 0) << "the zones should need rounding up";
  for (const std::string separator : {".", ","}) {
    const test::TDecimalSeparatorScope use(separator);
    for (const bool imperial : {true, false}) {
      SCOPED_TRACE((imperial ? "imperial, '" : "SI, '") + separator + "'");
      const TBomTexts t = BillOfMaterialsTexts(bom, imperial, KeyAsText);
      std::map<std::string, std::int64_t> sums;  // by the total row's type text
      std::int64_t cost = 0;
      int zones = 0;
      for (const TBomRow& row : t.ZoneRows) {
        if (row.size() < t.ZoneHeader.size()) continue;  // no solution
        ++zones;
        sums[row[2].Text + ", " + row[3].Text] += Units(row[4]);
        sums[row[5].Text] += Units(row[6]);
        sums[row[7].Text] += Units(row[8]);
        cost += Units(row[9]);
        for (const int c : {6, 8}) EXPECT_EQ(row[c].Decimals, 0) << row[c].Text;
        for (const int c : {4, 9}) {
          const std::string other = separator == "." ? "," : ".";
          if (row[c].Decimals > 0) {
            EXPECT_NE(row[c].Text.find(separator), std::string::npos) << row[c].Text;
          }
          EXPECT_EQ(row[c].Text.find(other), std::string::npos) << row[c].Text;
        }
      }
      EXPECT_EQ(zones, 3);
      std::int64_t itemCost = 0;
      for (const TBomRow& row : t.ItemRows) {
        ASSERT_EQ(sums.count(row[1].Text), 1u) << row[1].Text;
        EXPECT_EQ(Units(row[2]), sums[row[1].Text]) << row[1].Text;
        itemCost += Units(row[4]);
      }
      EXPECT_EQ(t.ItemRows.size(), sums.size());
      EXPECT_EQ(Units(t.TotalRow.back()), cost);
      EXPECT_EQ(itemCost, cost);
    }
  }
}

// Under a decimal comma the CSV file separates its fields by semicolons, so that the numbers
// need no quotes; the XLSX sheet holds the quantities and costs as numbers.
TEST_F(BillOfMaterialsTest, FilesUnderADecimalComma) {
  const test::TDecimalSeparatorScope comma(",");
  const TBomTexts t =
      BillOfMaterialsTexts(BuildBillOfMaterials(*project, catalog), false, KeyAsText);
  const auto dir = std::filesystem::temp_directory_path();
  const std::string csv = (dir / "vzdia-bom-comma.csv").string();
  const std::string xlsx = (dir / "vzdia-bom-comma.xlsx").string();
  ExportBillOfMaterialsCsv(t, csv);
  ExportBillOfMaterialsXlsx(t, xlsx);
  std::ifstream in(csv, std::ios::binary);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r');
    line.pop_back();
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ';');) fields.push_back(field);
    lines.push_back(fields);
  }
  // Title and zone header come first, then the zone rows as the texts hold them.
  ASSERT_GE(lines.size(), 2 + t.ZoneRows.size());
  for (std::size_t i = 0; i < t.ZoneRows.size(); ++i) {
    ASSERT_EQ(lines[2 + i].size(), t.ZoneRows[i].size()) << i;
    for (std::size_t c = 0; c < t.ZoneRows[i].size(); ++c) {
      EXPECT_EQ(lines[2 + i][c], t.ZoneRows[i][c].Text) << i << ", " << c;
    }
  }
  EXPECT_NE(lines[2][9].find(','), std::string::npos) << lines[2][9];

  const auto sheet = test::ReadXlsxSheet(xlsx);
  int numbers = 0;
  for (std::size_t i = 0; i < t.ZoneRows.size(); ++i) {
    for (std::size_t c = 0; c < t.ZoneRows[i].size(); ++c) {
      const TBomCell& cell = t.ZoneRows[i][c];
      if (!cell.IsNumber) continue;
      const std::string& value = sheet.at(2 + i).at(c);
      // A number cell holds its value in the file's own form, not the printed text.
      EXPECT_EQ(value.find(','), std::string::npos) << value;
      EXPECT_DOUBLE_EQ(std::stod(value), cell.Number) << value;
      ++numbers;
    }
  }
  EXPECT_EQ(numbers, 3 * 4);
  std::filesystem::remove(csv);
  std::filesystem::remove(xlsx);
}

}  // namespace
}  // namespace vzdia
