// The pages of the calculation reports of the example projects, optimized, in each language
// and unit system: a row that does not fit on the rest of a page moves whole to the next
// page, none is cut by a page break; no heading ends a page and no page but the last holds
// fewer than three lines. Their formula pictures are in the report's unit system.

#include <QPdfWriter>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ExampleReports.h"
#include "ReportFixtures.h"
#include "app/DataModDesignData.h"
#include "app/LoadTable.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/LocaleStartup.h"
#include "data/Localization.h"
#include "engine/DesignCalc.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace vzdia {
namespace {

using namespace examples;

// Pages that hold fewer than three lines or end with a heading, "page N: ..." (the last page
// may be short).
std::string PagesBadlyBroken(const TReport::TPageBreaks& breaks) {
  std::string bad;
  for (std::size_t i = 0; i < breaks.Pages.size(); ++i) {
    const TReport::TPageLines& page = breaks.Pages[i];
    if (page.LastIsHeading) bad += "page " + std::to_string(i + 1) + " ends with a heading\n";
    if (i + 1 < breaks.Pages.size() && page.Lines < 3) {
      bad += "page " + std::to_string(i + 1) + " holds " + std::to_string(page.Lines) + " lines\n";
    }
  }
  return bad;
}

TEST(ReportPageBreakTest, PagesOfTheReportsAreNotBrokenBadly) {
  if (!fs::exists(kProgramDir / "db" / "Locale.db") || !fs::exists(kExamples)) {
    GTEST_SKIP() << "the program databases are not built";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  int moved = 0;
  for (const char* example : {"warehouse", "school-gym", "office-floor"}) {
    const auto project = OptimizedExample(example);
    for (const char* language : {"EN-US", "DE-DE", "FR-FR"}) {
      const auto localization = Texts(language);
      for (const bool imperial : {true, false}) {
        for (const bool longReport : {true, false}) {
          SCOPED_TRACE(std::string(example) + " " + language + (imperial ? " imperial" : " SI") +
                       (longReport ? " long" : " short"));
          TReportOptions options;
          options.LongReport = longReport;
          options.Imperial = imperial;
          options.Text = [localization](std::string_view key) {
            return localization->GetTextUTF8(key);
          };
          options.Sources = ProgramReportSources(&ProgramData().database, imperial,
                                                 QString::fromStdString(kProgramDir.string()));
          const auto report = TReport::Calculation(*project, options);
          QPdfWriter writer(dir.filePath(QStringLiteral("report.pdf")));
          writer.setResolution(300);
          const TReport::TPageBreaks breaks = report->PageBreaks(writer);
          EXPECT_TRUE(breaks.RowsAcross.isEmpty())
              << breaks.RowsAcross.join(QLatin1Char('\n')).toStdString();
          EXPECT_EQ(PagesBadlyBroken(breaks), "");
          moved += breaks.RowsMoved;
          if (longReport && language[0] == 'E') {
            EXPECT_EQ(testing::FormulasInOtherUnits(report->FormulaPictures(), imperial), "");
          }
        }
      }
    }
  }
  // The examples do bring rows to page breaks: the check above is not idle.
  EXPECT_GT(moved, 0);
}

// The load table of a zone over many sidelap settings: its rows fill several pages under the
// repeated two header rows.
TEST(ReportPageBreakTest, NoRowOfALongLoadTableIsCutByAPageBreak) {
  if (!fs::exists(kProgramDir / "db" / "Locale.db") || !fs::exists(kExamples)) {
    GTEST_SKIP() << "the program databases are not built";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto project = OptimizedExample("warehouse");
  const TArea& area = project->Deck().Areas(0);
  const TZone& zone = area.Zones(0);
  ASSERT_TRUE(zone.HasSolution());
  const auto& data = *ProgramData().data;
  for (const char* language : {"EN-US", "DE-DE", "FR-FR"}) {
    const auto localization = Texts(language);
    for (const bool imperial : {true, false}) {
      SCOPED_TRACE(std::string(language) + (imperial ? " imperial" : " SI"));
      TLoadTableRequest request;
      request.Imperial = imperial;
      request.SidelapsBySpacing = project->DesignSettings().SidelapsBySpacing();
      const TPanelMomentTable* moments = &area.PanelMoments();
      request.PanelMoment = [moments](int gauge) { return moments->Moment(gauge); };
      request.Columns = DefaultColumnAxis(imperial);
      request.Rows = DefaultRowAxis(request.SidelapsBySpacing, imperial);
      // Many rows: sidelap spacings 1 to 90 in. by 1 (25 to 2250 mm by 25).
      ASSERT_TRUE(request.SidelapsBySpacing);
      request.Rows.From = imperial ? 1 : 25;
      request.Rows.To = imperial ? 90 : 2250;
      request.Rows.Increment = imperial ? 1 : 25;
      TDiaDesignCalcSDI calc(data.Correlation(), data.ScopeChecker());
      TZoneTableGenerator generator(&calc, zone);
      GenerateLoadTable(generator, request, "");
      ASSERT_GT(generator.RowCount(), 60);
      TReportOptions options;
      options.Imperial = imperial;
      options.Text = [localization](std::string_view key) {
        return localization->GetTextUTF8(key);
      };
      const auto report = TReport::LoadTable(*project, zone, generator, options);
      QPdfWriter writer(dir.filePath(QStringLiteral("table.pdf")));
      writer.setResolution(300);
      const TReport::TPageBreaks breaks = report->PageBreaks(writer);
      EXPECT_TRUE(breaks.RowsAcross.isEmpty())
          << breaks.RowsAcross.join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(PagesBadlyBroken(breaks), "");
    }
  }
}

}  // namespace
}  // namespace vzdia
