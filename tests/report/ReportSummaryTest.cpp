// The project summary that opens the calculation report, read from the PDF's text as the
// checking engineer reads it: one row per zone in the order of the zone pages, each with the
// loads and strengths its zone page prints, utilizations that follow from the printed load and
// strength, the verdict of its zone page and the configuration its zone page names.

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ExampleReports.h"
#include "ReportFixtures.h"
#include "report/Report.h"
#include "report/ReportBuilder.h"
#include "report/ReportSources.h"

namespace vzdia {
namespace {

using namespace examples;

QString S(const char* text) {
  return QString::fromUtf8(text);
}

QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(S("pdftotext"), {S("-layout"), S("-enc"), S("UTF-8"), pdf, S("-")});
  if (!process.waitForFinished(60000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString ReportText(const TDiaProject& project, bool longReport, bool imperial, const QString& pdf) {
  const auto localization = Texts("EN-US");
  TReportOptions options;
  options.LongReport = longReport;
  options.Imperial = imperial;
  options.Text = [localization](std::string_view key) { return localization->GetTextUTF8(key); };
  options.Sources = ProgramReportSources(&ProgramData().database, imperial,
                                         QString::fromStdString(kProgramDir.string()));
  TReport::Calculation(project, options)->WritePdf(pdf);
  return PdfText(pdf);
}

// A printed number, and half a unit of its last digit.
struct TNumber {
  double Value = 0, Half = 0;
};
std::optional<TNumber> Number(const QString& text) {
  const QRegularExpressionMatch m =
      QRegularExpression(S("^(-?\\d+(?:\\.(\\d+))?)$")).match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  return TNumber{m.captured(1).toDouble(),
                 0.5 * std::pow(10.0, -static_cast<double>(m.captured(2).size()))};
}

// What a zone page prints: its title, its values (first number of the value) and names.
struct TZonePage {
  QString Title;
  std::optional<TNumber> Shear, DesignShear, Uplift, DesignUplift;
  QString Pattern, FrameFastener, SidelapConnector;
  bool NotOk = false;
};

// The value column of a label line ("Design shear strength      1234 plf").
QString ValueOf(const QString& line, const QString& label) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(label)) return {};
  const QString rest = trimmed.mid(label.size());
  if (!rest.startsWith(S("  "))) return {};
  return rest.trimmed();
}

std::optional<TNumber> LeadingNumber(const QString& value) {
  return Number(value.section(QLatin1Char(' '), 0, 0));
}

// The summary row of a zone: its lines, from the one that starts with its mark to the next.
struct TSummaryRow {
  QString Mark;
  QStringList Lines;
  // The numbers of its first line in order, none for a "-".
  std::vector<std::optional<TNumber>> Numbers;
};

void ExpectRatio(const TNumber& load, const TNumber& strength, const TNumber& printed,
                 const char* what) {
  const double lo = (load.Value - load.Half) / (strength.Value + strength.Half);
  const double hi = (load.Value + load.Half) / (strength.Value - strength.Half);
  EXPECT_GE(printed.Value + printed.Half, lo) << what;
  EXPECT_LE(printed.Value - printed.Half, hi) << what;
}

TEST(ReportSummaryTest, SummaryRowsAgreeWithTheZonePages) {
  if (!fs::exists(kProgramDir / "db" / "Locale.db") || !fs::exists(kExamples)) {
    GTEST_SKIP() << "the program databases are not built";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QRegularExpression title(S("^\\s*Area ([A-E]), Zone ([1-9])\\s*$"));
  const QRegularExpression markLine(S("^\\s*([A-E][1-9])\\s+(.*)$"));
  int rowsChecked = 0;
  for (const char* example : {"warehouse", "school-gym", "office-floor"}) {
    const auto project = OptimizedExample(example);
    for (const bool imperial : {true, false}) {
      SCOPED_TRACE(std::string(example) + (imperial ? " imperial" : " SI"));
      const QString text = ReportText(*project, false, imperial, dir.filePath(S("r.pdf")));
      const QStringList pages = text.split(QChar(0x0C));
      std::vector<TSummaryRow> summary;
      std::vector<TZonePage> zones;
      int summaryPage = -1, firstZonePage = -1;
      bool inSummary = false;
      for (int p = 0; p < pages.size(); ++p) {
        for (QString line : pages[p].split(QLatin1Char('\n'))) {
          line.replace(QChar(0x00A0), QLatin1Char(' '));
          if (line.trimmed() == S("Project Summary")) {
            inSummary = true;
            summaryPage = p;
            continue;
          }
          // The short report's deck schedule follows the summary.
          if (line.trimmed() == S("Deck Properties") || line.trimmed() == S("Deck Schedule"))
            inSummary = false;
          if (inSummary) {
            const QRegularExpressionMatch m = markLine.match(line);
            if (m.hasMatch()) {
              TSummaryRow row;
              row.Mark = m.captured(1);
              row.Lines << line;
              for (const QString& token :
                   m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (token == S("-")) row.Numbers.push_back(std::nullopt);
                if (auto n = Number(token)) row.Numbers.push_back(*n);
                // The cost in English currency form: "$9,630.02".
                if (token.startsWith(QLatin1Char('$'))) {
                  if (auto n = Number(token.mid(1).remove(QLatin1Char(','))))
                    row.Numbers.push_back(*n);
                }
              }
              summary.push_back(row);
            } else if (!summary.empty()) {
              summary.back().Lines << line;
            }
            continue;
          }
          const QRegularExpressionMatch t = title.match(line);
          if (t.hasMatch()) {
            if (firstZonePage < 0) firstZonePage = p;
            zones.emplace_back();
            zones.back().Title = t.captured(1) + t.captured(2);
            continue;
          }
          if (zones.empty()) continue;
          TZonePage& z = zones.back();
          if (QString v = ValueOf(line, S("Diaphragm shear Q")); !v.isEmpty())
            z.Shear = LeadingNumber(v);
          if (QString v = ValueOf(line, S("Net uplift T")); !v.isEmpty())
            z.Uplift = LeadingNumber(v);
          if (QString v = ValueOf(line, S("Design shear strength")); !v.isEmpty())
            z.DesignShear = LeadingNumber(v);
          if (QString v = ValueOf(line, S("Design uplift strength")); !v.isEmpty())
            z.DesignUplift = LeadingNumber(v);
          if (QString v = ValueOf(line, S("Fastener pattern")); !v.isEmpty()) z.Pattern = v;
          if (QString v = ValueOf(line, S("Frame fastener")); !v.isEmpty()) z.FrameFastener = v;
          if (QString v = ValueOf(line, S("Sidelap connector")); !v.isEmpty())
            z.SidelapConnector = v;
          if (line.contains(S("Design NOT OK"))) z.NotOk = true;
        }
      }
      ASSERT_GE(summaryPage, 0) << "no project summary";
      ASSERT_GE(firstZonePage, summaryPage) << "the summary comes after the zone pages";
      ASSERT_EQ(summary.size(), zones.size());
      int zoneIndex = 0;
      for (int a = 0; a < project->Deck().AreaCount(); ++a) {
        for (int zi = 0; zi < project->Deck().Areas(a).ZoneCount(); ++zi, ++zoneIndex) {
          const TSummaryRow& row = summary[static_cast<std::size_t>(zoneIndex)];
          const TZonePage& page = zones[static_cast<std::size_t>(zoneIndex)];
          SCOPED_TRACE(row.Lines.join(QLatin1Char('\n')).toStdString());
          EXPECT_EQ(row.Mark, page.Title);
          ASSERT_TRUE(page.Shear && page.Uplift);
          if (!page.DesignShear) {
            // No solution: the loads and the zone page's words, nothing designed.
            ASSERT_EQ(row.Numbers.size(), 2u);
            ASSERT_TRUE(row.Numbers[0] && row.Numbers[1]);
            EXPECT_EQ(row.Numbers[0]->Value, page.Shear->Value);
            EXPECT_EQ(row.Numbers[1]->Value, page.Uplift->Value);
            EXPECT_TRUE(row.Lines.join(QLatin1Char(' ')).contains(S("No results")));
            continue;
          }
          // Gauge, then Q, S, Q/S, T, Td, T/Td and the cost; a utilization is "-" only where
          // its strength is 0 (no ratio), every other cell a number.
          ASSERT_EQ(row.Numbers.size(), 8u);
          const auto& n = row.Numbers;
          for (std::size_t i : {0u, 1u, 2u, 4u, 5u, 7u}) ASSERT_TRUE(n[i]) << "cell " << i;
          EXPECT_EQ(n[1]->Value, page.Shear->Value);
          EXPECT_EQ(n[2]->Value, page.DesignShear->Value);
          EXPECT_EQ(n[4]->Value, page.Uplift->Value);
          ASSERT_TRUE(page.DesignUplift);
          EXPECT_EQ(n[5]->Value, page.DesignUplift->Value);
          for (const auto& [load, strength, ratio] :
               {std::tuple{n[1], n[2], n[3]}, std::tuple{n[4], n[5], n[6]}}) {
            EXPECT_EQ(ratio.has_value(), strength->Value > 0);
            if (ratio) ExpectRatio(*load, *strength, *ratio, "load / strength");
          }
          const TZone& zone = project->Deck().Areas(a).Zones(zi);
          EXPECT_NEAR(n[7]->Value, zone.TotalCost(), n[7]->Half + 1e-9);
          // The names as the zone page prints them; a name may wrap in its narrow column.
          QString joined;
          for (const QString& line : row.Lines) joined += line;
          joined.remove(QLatin1Char(' '));
          for (QString name : {page.Pattern, page.FrameFastener, page.SidelapConnector}) {
            ASSERT_FALSE(name.isEmpty());
            EXPECT_TRUE(joined.contains(name.remove(QLatin1Char(' ')))) << name.toStdString();
          }
          EXPECT_EQ(joined.contains(S("NOT OK")), page.NotOk);
          EXPECT_TRUE(joined.contains(S("OK")));
          ++rowsChecked;
        }
      }
    }
  }
  EXPECT_GT(rowsChecked, 10);
}

// A table's columns are fitted to their words: an amount and its currency joined by a no-break
// space (as the numbers of French and German write them) is one word, so its column is never
// narrower than the whole amount, which would leave the "$" alone on the next line; with
// ordinary spaces the column may be narrower.
TEST(ReportTableWidths, AnAmountAndItsCurrencyStayOnOneLine) {
  const QString nbsp(QChar(0x00A0));
  const QString sentence = QStringLiteral(
      "Vérification satisfaite des assemblages par fixations mécaniques et soudures ");
  auto rows = [&](const QString& cost) {
    return std::vector<std::vector<QString>>{
        {QStringLiteral("Zone"), QStringLiteral("Configuration"), QStringLiteral("Coût"),
         QStringLiteral("Résultat")},
        {QStringLiteral("A1"), sentence + sentence, cost, sentence + sentence}};
  };
  const std::vector<double> joined = report_detail::TBuilder::FittedWidths(
      rows(QStringLiteral("19") + nbsp + QStringLiteral("957,39") + nbsp + QStringLiteral("$")), 1);
  const std::vector<double> spaced =
      report_detail::TBuilder::FittedWidths(rows(QStringLiteral("19 957,39 $")), 1);
  ASSERT_EQ(joined.size(), 4u);
  ASSERT_EQ(spaced.size(), 4u);
  EXPECT_GT(joined[2], spaced[2]);
}

}  // namespace
}  // namespace vzdia
