#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "DecimalSeparatorScope.h"
#include "TestTempDir.h"
#include "XlsxReadBack.h"

#include "AppFixtures.h"
#include "app/LoadTable.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"

namespace vzdia {
namespace {

using testing::DesignCase;

class LoadTableTest : public ::testing::Test {
 protected:
  LoadTableTest() : calc(nullptr, &scope), generator(&calc) {
    *generator.Input = design.input;
    request.Columns.Param = TTableParam::Span;
    request.Columns.From = 3;
    request.Columns.To = 8;
    request.Columns.Increment = 0.5;
    request.Rows.Param = TTableParam::Sidelaps;
    request.Rows.From = 1;
    request.Rows.To = 10;
    request.Rows.Increment = 1;
    request.PanelMoment = [](int) { return 0.2; };
  }

  std::filesystem::path TempFile(const std::string& name) const { return dir.File(name); }

  vzdia::test::TTempDir dir;
  DesignCase design;
  testing::TScopeAlwaysOk scope;
  TDiaDesignCalcSDI calc;
  TDiaTableGenerator generator;
  TLoadTableRequest request;
};

TEST_F(LoadTableTest, SpansByCountsGiveElevenColumnsAndTenRows) {
  const TTextGrid grid = GenerateLoadTable(generator, request, "Design Shear");
  ASSERT_EQ(grid.size(), 11u);
  ASSERT_EQ(grid[0].size(), 12u);
  EXPECT_EQ(grid[0][0], "Design Shear [plf]");
  EXPECT_EQ(grid[0][1], "3.00 ft");
  EXPECT_EQ(grid[0][11], "8.00 ft");
  EXPECT_EQ(grid[1][0], "1");
  EXPECT_EQ(grid[10][0], "10");
  EXPECT_EQ(generator.ColParam, kParamSpan);
  EXPECT_EQ(generator.RowParam, kParamSidelapCount);
  // Cells hold the design shear strength in plf without unit.
  const TDiaDesignResultSDI* result = generator.Result(0, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(grid[1][1], std::to_string(static_cast<long>(std::lround(result->DesignShear))));
}

// The generator of a zone holds the zone's configuration without uplift and the safety
// factors of its project after the zone's own design input is gone.
TEST(ZoneTableGenerator, TabulatesTheZoneWithoutUpliftOnItsOwnFactors) {
  testing::TFakeCatalog catalog;
  const auto project = NewProject(catalog, true, 0);
  TArea& area = project->Deck().Areas(0);
  TZone& zone = area.Zones(0);
  zone.SetDesignShearLoad(400);
  zone.SetNetUplift(30);
  OptimizeArea(*project, area, catalog);
  ASSERT_TRUE(zone.HasSolution());

  TDiaDesignCalcSDI calc(catalog.Correlation(), catalog.ScopeChecker());
  TZoneTableGenerator generator(&calc, zone);
  EXPECT_EQ(generator.Input->NetUplift, 0);
  EXPECT_EQ(generator.Input->DiaphragmShear, 400);
  EXPECT_EQ(generator.Input->Pattern, zone.Pattern());
  const auto factors = project->DesignSettings().CreateSafetyFactorTable();
  ASSERT_NE(generator.Input->SafetyFactors, nullptr);
  EXPECT_EQ(generator.Input->SafetyFactors->GetBucklingFactor(), factors->GetBucklingFactor());

  // One cell: the zone's own span and thickness.
  generator.SetColParam(kParamSpan);
  generator.SetRowParam(kParamThickness);
  generator.AddSpan(area.SupportSpacing());
  generator.AddThickness(zone.DeckThickness(), area.PanelMoments().Moment(zone.Gauge()));
  generator.Generate();
  const auto input = zone.CreateDesignInput();
  input->NetUplift = 0;
  const auto expected = calc.CalculateSDI(input.get());
  ASSERT_NE(generator.Result(0, 0), nullptr);
  EXPECT_EQ(generator.Result(0, 0)->DesignShear, expected->DesignShear);
  EXPECT_EQ(generator.Result(0, 0)->DesignUplift, expected->DesignUplift);
}

TEST_F(LoadTableTest, SiSpansAreMillimetresAndSpacingsAreConverted) {
  request.Imperial = false;
  request.SidelapsBySpacing = true;
  request.Columns.From = 900;
  request.Columns.To = 2400;
  request.Columns.Increment = 150;
  request.Rows.From = 75;
  request.Rows.To = 900;
  request.Rows.Increment = 75;
  FillTableAxes(generator, request);
  EXPECT_EQ(generator.ColCount(), 11);
  EXPECT_EQ(generator.RowCount(), 12);
  EXPECT_EQ(generator.RowParam, kParamSidelapSpacing);
  EXPECT_NEAR(generator.Span(0), 900 / 304.8, 1e-12);
  EXPECT_NEAR(generator.SidelapSpacing(11), 900 / 25.4, 1e-9);
}

TEST_F(LoadTableTest, MoreThan2500CellsIsRefusedAndLeavesEmptyAxes) {
  request.Columns.To = 100;  // 195 spans
  request.Rows.To = 20;      // x 20 counts = 3900 cells
  EXPECT_THROW(FillTableAxes(generator, request), EHugeTableError);
  EXPECT_EQ(generator.ColCount(), 0);
  EXPECT_EQ(generator.RowCount(), 0);

  request.Rows.To = 12;  // 195 x 12 = 2340
  EXPECT_NO_THROW(FillTableAxes(generator, request));
}

TEST_F(LoadTableTest, SameParameterOnBothAxesIsRefused) {
  request.Rows.Param = TTableParam::Span;
  EXPECT_THROW(FillTableAxes(generator, request), EArgumentError);
}

TEST_F(LoadTableTest, ThicknessAndConnectorAxesShowGaugesNamesAndDashForSettingFailures) {
  TSidelapFastener narrow = design.sidelap;
  narrow.ID = 31;
  narrow.Name = "Screw, 20 ga and thinner";
  narrow.FromGauge = 20;
  narrow.ToGauge = 28;
  request.Columns.Param = TTableParam::Thickness;
  request.Columns.ThicknessFrom = 0;
  request.Columns.ThicknessTo = 3;
  request.Rows.Param = TTableParam::SidelapTypes;
  request.Rows.SidelapFasteners = {&design.sidelap, &narrow};

  const TTextGrid grid = GenerateLoadTable(generator, request, "Q");
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[0][1], "16 ga");
  EXPECT_EQ(grid[0][4], "22 ga");
  EXPECT_EQ(grid[2][0], "Screw, 20 ga and thinner");
  // The connector is not made for 16 and 18 ga.
  EXPECT_EQ(grid[2][1], "-");
  EXPECT_EQ(grid[2][2], "-");
  EXPECT_NE(grid[2][3], "-");
  EXPECT_NE(grid[1][1], "-");
}

// Panel buckling by hand at 7 ft (LRFD, buckling factor 0.80, I = 0.16 in.^4/ft, t = 0.0295 in.,
// d = 6 in., s = 8.342 in.): Snb = 3250 / 7^2 x (0.16^3 x 0.0295^3 x 6 / 8.342)^(1/4) = 1.09996
// kip/ft, 0.80 x 1.09996 = 879.9 plf. With 9 connectors the connections give less (878 plf), with
// 10 more: there buckling governs and the cell carries the mark.
TEST_F(LoadTableTest, CellsGovernedByPanelBucklingCarryTheMark) {
  const TTextGrid grid = GenerateLoadTable(generator, request, "Q");
  ASSERT_EQ(grid[0][9], "7.00 ft");
  ASSERT_EQ(grid[9][0], "9");
  ASSERT_EQ(grid[10][0], "10");
  EXPECT_EQ(grid[9][9], "878");
  EXPECT_EQ(grid[10][9], "880*");
  EXPECT_EQ(grid[1][1], "919");  // 3 ft, one connector: the connections govern
  EXPECT_TRUE(HasBucklingMark(grid));

  const TTextGrid noted = WithBucklingNote(grid, {});
  ASSERT_EQ(noted.size(), grid.size() + 2);
  EXPECT_TRUE(noted[grid.size()].empty());
  EXPECT_EQ(noted.back(), std::vector<std::string>{"* panel buckling governs"});
  const TTextGrid german =
      WithBucklingNote(grid, [](std::string_view) { return std::string("Beulen maßgebend"); });
  EXPECT_EQ(german.back().front(), "* Beulen maßgebend");

  // A table without marked cells gets no note.
  request.Columns.To = 4;
  request.Rows.To = 2;
  const TTextGrid small = GenerateLoadTable(generator, request, "Q");
  EXPECT_FALSE(HasBucklingMark(small));
  EXPECT_EQ(WithBucklingNote(small, {}), small);
}

TEST_F(LoadTableTest, UpperEndBelowLowerEndGivesNoTable) {
  request.Columns.From = 8;
  request.Columns.To = 3;
  EXPECT_TRUE(GenerateLoadTable(generator, request, "Q").empty());
  request.Columns.To = 8;
  request.Rows.From = 10;
  request.Rows.To = 1;
  EXPECT_TRUE(GenerateLoadTable(generator, request, "Q").empty());
}

TEST_F(LoadTableTest, EmptyAxisGivesAnEmptyGrid) {
  request.Rows.Param = TTableParam::Patterns;  // nothing checked
  EXPECT_TRUE(GenerateLoadTable(generator, request, "Q").empty());
}

TEST(TableExport, CsvQuotesWhereNeeded) {
  const TTextGrid grid = {
      {"Design Shear [plf]", "3.00 ft"}, {"Screw, #10", "say \"hi\""}, {" lead", "-"}};
  EXPECT_EQ(TableCsvText(grid),
            "Design Shear [plf],3.00 ft\r\n\"Screw, #10\",\"say \"\"hi\"\"\"\r\n\" lead\",-\r\n");
}

// Under a decimal comma the fields are separated by semicolons: numbers stay unquoted, and a
// field holding the separator of its file is quoted.
TEST(TableExport, CsvFieldSeparatorFollowsTheDecimalSeparator) {
  const struct {
    const char* Decimal;
    char Field;
    TTextGrid Grid;
    const char* Csv;
  } cases[] = {
      {".",
       ',',
       {{"Span [ft]", "3.50"}, {"a; b", "1,234"}},
       "Span [ft],3.50\r\na; b,\"1,234\"\r\n"},
      {",",
       ';',
       {{"Span [ft]", "3,50"}, {"a; b", "Screw, #10"}},
       "Span [ft];3,50\r\n\"a; b\";Screw, #10\r\n"},
  };
  for (const auto& c : cases) {
    const test::TDecimalSeparatorScope separator(c.Decimal);
    EXPECT_EQ(CsvFieldSeparator(), c.Field) << c.Decimal;
    EXPECT_EQ(TableCsvText(c.Grid), c.Csv) << c.Decimal;
  }
}

TEST_F(LoadTableTest, ExportsWriteFilesAndReportFailures) {
  const TTextGrid grid = {{"Q [plf]", "3.00 ft"}, {"1", "512"}};
  const auto xlsx = TempFile("table.xlsx");
  const auto csv = TempFile("table.csv");
  ExportTableXlsx(grid, xlsx.string());
  ExportTableCsv(grid, csv.string());
  std::ifstream xlsxFile(xlsx, std::ios::binary);
  std::string head(2, '\0');
  xlsxFile.read(head.data(), 2);
  EXPECT_EQ(head, "PK");  // an Office Open XML package
  std::ifstream csvFile(csv, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(csvFile), {}), TableCsvText(grid));
  std::filesystem::remove(xlsx);
  std::filesystem::remove(csv);

  const std::string missing = "/nonexistent-folder/table";
  EXPECT_THROW(ExportTableXlsx(grid, missing + ".xlsx"), Exception);
  EXPECT_THROW(ExportTableCsv(grid, missing + ".csv"), Exception);
}

// The sheet holds the grid: headers, axis values and the note as text, every design shear as
// a number a spreadsheet can compute with (a buckling-governed one with its mark in the number
// format); a failed export leaves neither the file nor a temporary one behind.
TEST_F(LoadTableTest, ExportedSheetReadsBackAsTheGridWithItsNote) {
  const TTextGrid grid = WithBucklingNote(GenerateLoadTable(generator, request, "Q"), {});
  const auto xlsx = TempFile("table.xlsx");
  ExportTableXlsx(grid, xlsx.string());
  TTextGrid read = test::ReadXlsxSheet(xlsx.string());
  ASSERT_EQ(read.size(), grid.size());
  const std::size_t tableRows = grid.size() - 2;  // an empty row and the note follow
  int texts = 0;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    read[r].resize(grid[r].size());
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      if (grid[r][c].empty()) continue;
      if (r == 0 || c == 0 || r >= tableRows) {
        ++texts;
        EXPECT_EQ(read[r][c], grid[r][c]) << r << "," << c;
        continue;
      }
      std::string number = grid[r][c];
      if (number.ends_with('*')) number.pop_back();
      EXPECT_DOUBLE_EQ(std::stod(read[r][c]), std::stod(number)) << r << "," << c;
    }
  }
  EXPECT_EQ(grid[10][9], "880*");
  EXPECT_EQ(read[10][9], "880");
  EXPECT_EQ(read.back().front(), "* panel buckling governs");
  // Only the texts are strings; the mark is the number format of the marked cells.
  const std::string sheet = test::UnzipEntry(xlsx.string(), "xl/worksheets/sheet1.xml");
  int strings = 0;
  for (std::size_t at = 0; (at = sheet.find("t=\"s\"", at)) != std::string::npos; ++at) ++strings;
  EXPECT_EQ(strings, texts);
  EXPECT_NE(test::UnzipEntry(xlsx.string(), "xl/styles.xml").find("formatCode=\"0&quot;*&quot;\""),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(xlsx.string() + ".part"));

  // A folder in the way of the file: writing works, replacing fails.
  const std::filesystem::path occupied = TempFile("occupied.csv");
  std::filesystem::create_directory(occupied);
  std::ofstream(occupied / "keep.txt") << "keep";
  for (const bool csv : {true, false}) {
    try {
      csv ? ExportTableCsv(grid, occupied.string()) : ExportTableXlsx(grid, occupied.string());
      ADD_FAILURE() << "written over a folder";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(occupied.string()), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(std::filesystem::exists(occupied.string() + ".part"));
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
  }
}

}  // namespace
}  // namespace vzdia
