// The load table report's notes stay with their table: the page that holds the notes holds
// rows of the table above them, for a table that fits on one page and for one that runs over
// several, in each language and unit system.

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

#include <gtest/gtest.h>

#include "ExampleReports.h"
#include "app/LoadTable.h"
#include "engine/DesignCalc.h"
#include "report/Report.h"

namespace vzdia {
namespace {

using namespace examples;

// Runs pdftotext with the layout kept and UTF-8 output to stdout. A run that is still going after
// 60 seconds gives an empty string, which fails the notes assertion below instead of hanging the
// test.
QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A row of the cross table: a row value and at least two cells, each a number or "-".
bool IsTableRow(const QString& line) {
  // A line such as "10  1.234  0.98*  -" matches: a leading number, then at least two
  // whitespace-separated cells, each a number (optionally starred) or a dash. A line with words
  // never matches. The static pattern is compiled once.
  static const QRegularExpression row(
      QStringLiteral("^\\s*\\d[\\d.,]*(\\s+(\\d[\\d.,]*\\*?|-)){2,}\\s*$"));
  return row.match(line).hasMatch();
}

TEST(ReportLoadTableNotesTest, NotesShareTheirPageWithRowsOfTheTable) {
  if (!fs::exists(kProgramDir / "db" / "Locale.db") || !fs::exists(kExamples)) {
    GTEST_SKIP() << "the program databases are not built";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto project = OptimizedExample("warehouse");
  // The first zone of the first area supplies the table. It must have a design solution before a
  // table is built for it.
  const TArea& area = project->Deck().Areas(0);
  const TZone& zone = area.Zones(0);
  ASSERT_TRUE(zone.HasSolution());
  const auto& data = *ProgramData().data;
  for (const char* language : {"EN-US", "DE-DE", "FR-FR"}) {
    const auto localization = Texts(language);
    const QString notes = QString::fromStdString(localization->GetTextUTF8("R_Notes"));
    for (const bool imperial : {true, false}) {
      for (const bool longTable : {false, true}) {
        SCOPED_TRACE(std::string(language) + (imperial ? " imperial" : " SI") +
                     (longTable ? " long table" : " default table"));
        TLoadTableRequest request;
        request.Imperial = imperial;
        request.SidelapsBySpacing = project->DesignSettings().SidelapsBySpacing();
        const TPanelMomentTable* moments = &area.PanelMoments();
        // The lambda holds a pointer into the area's moment table, so the area must outlive the
        // request; the project lives for the whole test.
        request.PanelMoment = [moments](int gauge) { return moments->Moment(gauge); };
        request.Columns = DefaultColumnAxis(imperial);
        request.Rows = DefaultRowAxis(request.SidelapsBySpacing, imperial);
        // Long table: 1 to 60 by 1 in imperial and 25 to 1500 by 25 in SI, 60 rows each, so the
        // table runs over the page end checked below.
        if (longTable) {
          request.Rows.From = imperial ? 1 : 25;
          request.Rows.To = imperial ? 60 : 1500;
          request.Rows.Increment = imperial ? 1 : 25;
        }
        TDiaDesignCalcSDI calc(data.Correlation(), data.ScopeChecker());
        TZoneTableGenerator generator(&calc, zone);
        GenerateLoadTable(generator, request, "");
        TReportOptions options;
        options.Imperial = imperial;
        options.Text = [localization](std::string_view key) {
          return localization->GetTextUTF8(key);
        };
        const QString path = dir.filePath(QStringLiteral("table.pdf"));
        TReport::LoadTable(*project, zone, generator, options)->WritePdf(path);
        // pdftotext separates pages with a form feed, so each element holds one page's text.
        const QStringList pages = PdfText(path).split(QChar(0x0C));
        // rowsAbove counts table rows on the notes page that come before the notes line. If that
        // line occurs twice, the last occurrence wins.
        int notesPage = -1, rowsAbove = 0, tablePages = 0;
        for (int p = 0; p < pages.size(); ++p) {
          int rows = 0;
          for (const QString& line : pages[p].split(QLatin1Char('\n'))) {
            if (IsTableRow(line)) ++rows;
            // The notes heading must be a whole line once trimmed, so the word inside a sentence
            // does not count.
            if (line.trimmed() == notes) {
              notesPage = p;
              rowsAbove = rows;
            }
          }
          if (rows > 0) ++tablePages;
        }
        ASSERT_GE(notesPage, 0) << "no notes";
        EXPECT_GT(rowsAbove, 0) << "the notes on page " << notesPage + 1
                                << " without a row of their table";
        // The rows of a long table must appear on at least two pages; a default table needs one.
        EXPECT_GE(tablePages, longTable ? 2 : 1);
      }
    }
  }
}

}  // namespace
}  // namespace vzdia
