// One project, the same words and numbers wherever they are shown: the windows (the zones
// grid of every area page, the project and design settings pages), the report data and
// `vzdia show` / `vzdia info`. The three examples, optimized, in English, German and French,
// imperial and SI: area letters, gauge and its thickness, pattern, fastener and connector
// names, design strengths, utilizations, costs, the job size and the date.

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTableView>

#include <cstdio>
#include <string>

#include "MainWindowFixture.h"
#include "app/DesignVerdict.h"
#include "app/OptimizationRun.h"
#include "model/ProjectFile.h"
#include "report/ReportData.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

constexpr int kFirstAreaTab = 3;

std::string RunTool(const std::string& arguments) {
  const std::string command = std::string("\"") + VZDIA_CLI_BINARY + "\" " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The part of a text from the line that begins with start up to the next line that begins
// with one of the ends (or the end of the text); empty when start is not there.
std::string Section(const std::string& text, const std::string& start,
                    const std::vector<std::string>& ends) {
  const std::size_t from = text.starts_with(start) ? 0 : text.find('\n' + start);
  if (from == std::string::npos) return {};
  std::size_t to = text.size();
  for (const std::string& end : ends) {
    const std::size_t at = text.find('\n' + end, from + 1);
    if (at != std::string::npos && at < to) to = at;
  }
  return text.substr(from, to - from);
}

// A report text as the report shows it: the superscript markup rendered.
QString Rendered(QString text) {
  return text.replace(QStringLiteral("<sup>2</sup>"), QStringLiteral("\u00B2")).trimmed();
}

std::string S(const QString& text) {
  return text.toStdString();
}

class SameTextsEverywhereTest : public MainWindowTest,
                                public ::testing::WithParamInterface<const char*> {
 protected:
  // The example of build/examples optimized and saved where the windows and the tool open it.
  QString OptimizedExample() {
    auto opened = OpenProject(ExampleFile(GetParam()), data_->Catalog());
    OptimizeProject(*opened.Project, *data_);
    const QString path = TempPath("optimized.dia");
    SaveProject(*opened.Project, path.toStdString());
    return path;
  }

  std::string Tool(const char* command, const QString& path, const char* locale, bool imperial) {
    return RunTool(std::string("--lang ") + locale + (imperial ? " --imperial " : " --si ") +
                   command + " \"" + S(path) + "\" --program-dir \"" + ProgramDir().string() +
                   "\"");
  }

  QAbstractItemModel* Grid(int area) {
    auto* page = Find<QWidget>(qPrintable(QStringLiteral("FrameArea%1").arg(area)));
    if (page == nullptr) return nullptr;
    auto* view = page->findChild<QTableView*>(QStringLiteral("AdvStrGrZones"));
    return view ? view->model() : nullptr;
  }

  // Every text of one example in one language and unit system.
  void Compare(const QString& path, const char* locale, bool imperial) {
    localization_.SetLocaleByName(locale);
    options_.SetImperialUnits(imperial);
    Open({path});
    const TDiaProject& project = window_->Document().Project();
    const TReportData report = BuildReportData(project, true, imperial);
    const std::string show = Tool("show", path, locale, imperial);
    const std::string info = Tool("info", path, locale, imperial);
    ASSERT_FALSE(show.empty());
    ASSERT_FALSE(info.empty());

    const std::string date = S(Find<QDateEdit>("DtTmPickerDate")->text());
    EXPECT_EQ(date, S(report.Project.front().Text(QStringLiteral("Date"))));
    EXPECT_NE(info.find(S(localization_.GetText("R_Date")) + ": " + date + "\n"), std::string::npos)
        << date;
    const std::string jobSize = S(Find<QComboBox>("TntCbJobSize")->currentText());
    EXPECT_NE(info.find(S(localization_.GetText("R_JobSizeLower")) + " " + jobSize + ","),
              std::string::npos)
        << jobSize;

    const std::string areaWord = S(localization_.GetText("R_Area")) + " ";
    const std::string zoneWord = "  " + S(localization_.GetText("R_Zone")) + " ";
    int solved = 0;
    for (int a = 0; a < project.Deck().AreaCount(); ++a) {
      const std::string letter = S(report.Areas[a].Text(QStringLiteral("AreaName")));
      SCOPED_TRACE("area " + letter);
      const std::string caption =
          S(Find<QTabWidget>("TntPgCtrlProject")->tabText(kFirstAreaTab + a));
      EXPECT_EQ(caption, S(localization_.GetText("G_Page_Area")) + " " + letter);
      EXPECT_NE(show.find(caption + ": "), std::string::npos) << caption;
      const std::string infoArea = Section(info, areaWord + letter + ": ", {areaWord});
      ASSERT_FALSE(infoArea.empty()) << areaWord + letter << "\n" << info;

      QAbstractItemModel* grid = Grid(a);
      ASSERT_NE(grid, nullptr);
      const auto zones = report.ZonesOf(a);
      for (int z = 0; z < project.Deck().Areas(a).ZoneCount(); ++z) {
        const TReportRow& row = *zones[static_cast<std::size_t>(z)];
        if (!row.Has(QStringLiteral("DesignShear"))) continue;
        ++solved;
        SCOPED_TRACE("zone " + std::to_string(z + 1));
        const int column = TZonesGridModel::ValueColumn(z);
        auto cell = [&](int r) { return grid->index(r, column).data().toString().trimmed(); };
        const std::string infoZone =
            Section(infoArea, zoneWord + std::to_string(z + 1) + ": ", {zoneWord});

        // The gauge, and with it the thickness as the report and `info` give it.
        const QString gaugeAndThickness = row.Text(QStringLiteral("DeckGauge"));
        EXPECT_TRUE(gaugeAndThickness.startsWith(cell(5) + QStringLiteral(" (")))
            << S(gaugeAndThickness);
        EXPECT_TRUE(gaugeAndThickness.contains(row.Text(QStringLiteral("DeckThickness"))));
        EXPECT_NE(infoZone.find(S(gaugeAndThickness)), std::string::npos)
            << S(gaugeAndThickness) << "\n"
            << infoZone;

        const std::pair<int, const char*> named[] = {{6, "FastenerPattern"},
                                                     {7, "FrameFastenerName"},
                                                     {8, "SidelapFastenerName"},
                                                     {10, "DesignShear"},
                                                     {11, "DesignUplift"}};
        for (const auto& [r, field] : named) {
          EXPECT_EQ(S(cell(r)), S(Rendered(row.Text(QString::fromLatin1(field))))) << field;
          EXPECT_NE(infoZone.find(S(cell(r))), std::string::npos) << S(cell(r)) << "\n" << infoZone;
        }
        EXPECT_NE(infoZone.find(S(cell(13))), std::string::npos) << S(cell(13)) << "\n" << infoZone;
        for (int r : {5, 6, 7, 8, 10, 11, 13}) {
          EXPECT_NE(show.find(S(cell(r))), std::string::npos) << S(cell(r));
        }

        // The governing utilization of the grid's tooltip is one the report shows.
        if (row.Bool(QStringLiteral("DesignOk"))) {
          const QString tip = grid->index(10, column).data(Qt::ToolTipRole).toString();
          const QString shown =
              tip.section(QLatin1Char(' '), -1).remove(QLatin1Char(')')).trimmed();
          const QString utilizations[] = {
              QString::fromStdString(UtilizationText(row.Float(QStringLiteral("UtilShear")))),
              QString::fromStdString(UtilizationText(row.Float(QStringLiteral("UtilTension")))),
              row.Text(QStringLiteral("UtilizationInteraction")).trimmed()};
          EXPECT_TRUE(shown == utilizations[0] || shown == utilizations[1] ||
                      shown == utilizations[2])
              << S(tip) << " / " << S(utilizations[0]) << ", " << S(utilizations[1]) << ", "
              << S(utilizations[2]);
        }
      }
    }
    EXPECT_GT(solved, 0);
    window_.reset();
  }
};

TEST_P(SameTextsEverywhereTest, WindowsReportAndToolShowTheSameTexts) {
  const QString path = OptimizedExample();
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    for (bool imperial : {true, false}) {
      SCOPED_TRACE(std::string(locale) + (imperial ? " imperial" : " SI"));
      Compare(path, locale, imperial);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, SameTextsEverywhereTest,
                         ::testing::Values("warehouse.dia", "school-gym.dia", "office-floor.dia"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace vzdia::test
