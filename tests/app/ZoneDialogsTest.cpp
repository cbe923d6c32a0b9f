/*
 * Checks the helpers behind the zone dialogs. These are the title naming the area letter and
 * one-based zone number, the product IDs of a designed zone, the choice of row and column
 * parameters of the load table, and when a table may be exported or reported.
 */
#include <gtest/gtest.h>

#include "AppFixtures.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "app/ZoneDialogs.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

TEST(ZoneDialogs, TitleNamesAreaLetterAndZoneNumber) {
  TFakeCatalog catalog;
  auto project = NewProject(catalog, true, 0);
  // Adds a second area, which gets the letter B.
  project->Deck().AddArea(0, 50, 40, 300, 0);
  EXPECT_EQ(ZoneDialogTitle("Design Load Table, Zone", project->Deck().Areas(1), 1),
            "Design Load Table, Zone B-2");
  // Area index 0 with zone index 0 gives "A-1".
  EXPECT_EQ(ZoneDialogTitle("Zone", project->Deck().Areas(0), 0), "Zone A-1");
}

TEST(ZoneDialogs, ProductsOfADesignedZoneOnlyFromTheCatalog) {
  TFakeCatalog catalog;
  auto project = NewProject(catalog, true, 0);
  TArea& area = project->Deck().Areas(0);
  for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(300);
  // Before optimizing, the zone has no solution, so every product ID is 0.
  EXPECT_EQ(ZoneProducts(area, 0).FrameFastenerId, 0);  // no solution: three empty frames
  EXPECT_EQ(ZoneProducts(area, 0).PatternId, 0);
  OptimizeArea(*project, area, catalog);
  const TZone& zone = area.Zones(0);
  const TZoneProducts products = ZoneProducts(area, 0);
  EXPECT_EQ(products.FrameFastenerId, zone.FrameFastener()->ID);
  EXPECT_EQ(products.SidelapFastenerId, zone.SidelapFastener()->ID);
  EXPECT_EQ(products.PatternId, zone.Pattern()->ID);
  // ID 3 is the panel of the fake catalog.
  EXPECT_EQ(products.PanelId, 3);
  // A zone index with no zone behind it also gives ID 0.
  EXPECT_EQ(ZoneProducts(area, 7).FrameFastenerId, 0);

  // A record a project file supplied (ID 0 or less) has no drawing.
  TFrameFastener fileRecord;
  fileRecord.ID = 0;
  area.Zones(0).SetFrameFastener(&fileRecord);
  // Only the record with an ID of 0 or less falls back to 0; the pattern keeps its catalog ID.
  EXPECT_EQ(ZoneProducts(area, 0).FrameFastenerId, 0);
  EXPECT_EQ(ZoneProducts(area, 0).PatternId, zone.Pattern()->ID);
}

TEST(ZoneDialogs, RowsAndColumnsNeverShowTheSameParameter) {
  const TTableLayout start;
  EXPECT_EQ(start.Rows, TTableParam::Sidelaps);
  EXPECT_EQ(start.Columns, TTableParam::Span);
  // Span for the rows while the columns show span: the columns take sidelaps.
  const TTableLayout swapped = ChooseTableParam(start, true, TTableParam::Span);
  EXPECT_EQ(swapped.Rows, TTableParam::Span);
  EXPECT_EQ(swapped.Columns, TTableParam::Sidelaps);
  // Thickness is not shown on either side, so only the columns change.
  const TTableLayout other = ChooseTableParam(start, false, TTableParam::Thickness);
  EXPECT_EQ(other.Rows, TTableParam::Sidelaps);
  EXPECT_EQ(other.Columns, TTableParam::Thickness);
  // A parameter counts as in use if it is shown on either axis.
  EXPECT_TRUE(TableParamInUse(other, TTableParam::Thickness));
  EXPECT_FALSE(TableParamInUse(other, TTableParam::Span));
}

TEST(ZoneDialogs, ReportOnlyForSpansAcrossAndSidelapsDown) {
  const TTextGrid table = {{"Q", "3.00 ft"}, {"1", "512"}};
  EXPECT_TRUE(CanExportTable(table));
  EXPECT_FALSE(CanExportTable({}));
  // Only the default layout of sidelaps as rows and span as columns is reportable, and only with a
  // non-empty table. Swapping the two, or any other pair, is refused.
  EXPECT_TRUE(CanReportTable(TTableLayout{}, table));
  EXPECT_FALSE(CanReportTable(TTableLayout{}, {}));
  EXPECT_FALSE(CanReportTable({TTableParam::Patterns, TTableParam::Thickness}, table));
  EXPECT_FALSE(CanReportTable({TTableParam::Span, TTableParam::Sidelaps}, table));
}

}  // namespace
}  // namespace vzdia
