// One project, the same words and numbers wherever they are shown: the windows (the tab of
// every area page, its zones grid and the grid's verdict tooltip, the project, design settings
// and deck pages), the long calculation report as the preview exports it (its PDF's text) and
// `vzdia show` / `vzdia info`. The three examples, optimized, in English, German and French,
// imperial and SI: area letters, gauge and its thickness, pattern, fastener and connector
// names, loads and design strengths with their units, the governing utilization, the verdict,
// costs, the job size, the relevant loads, the deck construction and the date. Numbers carry
// the decimal mark of the chosen language ("," in German and French, "." in English), whatever
// the system's locale: once more in a child process under a German system locale.

#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <string>

#include "MainWindowFixture.h"
#include "app/NumberRule.h"
#include "app/OptimizationRun.h"
#include "data/UnitConv.h"
#include "model/ProjectFile.h"
#include "ui/FrmReport.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

// Set in the child process that runs the comparison under a system locale.
constexpr const char* kChildLocale = "VZDIA_COMPARISON_LOCALE";

// Rows of the zones grid.
enum : int {
  kLength = 1,
  kShear = 2,
  kUplift = 3,
  kGauge = 5,
  kPattern = 6,
  kFrameFastener = 7,
  kSidelapConnector = 8,
  kSidelaps = 9,
  kDesignShear = 10,
  kDesignUplift = 11,
  kTotalCost = 13,
};

QString RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0)
      << program.toStdString() << " " << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
      << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A text as pdftotext gives it back: superscript digits are plain digits there.
QString AsInPdf(QString text) {
  return text.replace(QChar(0x00B2), QLatin1Char('2'))
      .replace(QChar(0x00B3), QLatin1Char('3'))
      .replace(QChar(0x2074), QLatin1Char('4'))
      .trimmed();
}

// The lines from the first one that matches `start` up to the next one that matches `end`.
QString Section(const QString& text, const QRegularExpression& start,
                const QRegularExpression& end) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  QStringList section;
  for (const QString& line : lines) {
    if (section.isEmpty()) {
      if (start.match(line).hasMatch()) section << line;
    } else if (end.match(line).hasMatch()) {
      break;
    } else {
      section << line;
    }
  }
  return section.join(QLatin1Char('\n'));
}

QString Escaped(const QString& text) {
  return QRegularExpression::escape(text);
}

// A whole line of a text.
QRegularExpression Line(const QString& pattern) {
  return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                            QRegularExpression::MultilineOption);
}

class SameTextsEverywhereTest : public MainWindowTest,
                                public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    SetDecimalSeparator(savedSeparator_);
    MainWindowTest::TearDown();
  }
  const std::string savedSeparator_ = DecimalSeparator();

  // The example optimized and saved where the windows and the tool open it.
  QString OptimizedExample() {
    auto opened = OpenProject(ExampleFile(GetParam()), data_->Catalog());
    OptimizeProject(*opened.Project, *data_);
    const QString path = TempPath("optimized.dia");
    SaveProject(*opened.Project, path.toStdString());
    return path;
  }

  // The main window with the report's sources, as the program starts it.
  void OpenWindow(const QString& path) {
    TMainContext context = Context();
    context.Database = database_.get();
    context.ProgramDir = QString::fromStdString(ProgramDir().string());
    window_ = std::make_unique<TFrmMain>(context);
    window_->resize(1024, 756);
    window_->Start({path});
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // The long report as the user exports it from the preview, as text.
  QString ReportText() {
    const QString pdf = TempPath("report.pdf");
    QFile::remove(pdf);
    bool exported = false;
    std::function<void()> exportAndClose = [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* preview = qobject_cast<TFrmReport*>(widget);
        if (preview == nullptr || !preview->isVisible()) continue;
        if (!preview->PagesReady()) break;  // Export PDF is enabled with the pages
        TFrmReport::SaveFileNameHook = [&](QWidget*, const QString&) { return pdf; };
        auto* action = preview->findChild<QAction*>(QStringLiteral("AcExportPdf"));
        if (action != nullptr && action->isEnabled()) {
          action->trigger();
          exported = true;
        }
        TFrmReport::SaveFileNameHook = nullptr;
        preview->reject();
        return;
      }
      QTimer::singleShot(50, exportAndClose);
    };
    QTimer::singleShot(0, exportAndClose);
    window_->findChild<QAction*>(QStringLiteral("AcLongReport"))->trigger();
    EXPECT_TRUE(exported);
    return RunProgram(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                       pdf, QStringLiteral("-")});
  }

  QString Tool(const char* command, const QString& path, const char* locale, bool imperial) {
    return RunProgram(QStringLiteral(VZDIA_CLI_BINARY),
                      {QStringLiteral("--lang"), QString::fromLatin1(locale),
                       imperial ? QStringLiteral("--imperial") : QStringLiteral("--si"),
                       QString::fromLatin1(command), path, QStringLiteral("--program-dir"),
                       QString::fromStdString(ProgramDir().string())});
  }

  QString T(const char* key) const { return localization_.GetText(key); }

  QString ComboText(const char* name) const {
    auto* combo = Find<QComboBox>(name);
    EXPECT_NE(combo, nullptr) << name;
    return combo ? combo->currentText() : QString();
  }

  // Every text of the example in one language and unit system.
  void Compare(const QString& path, const char* locale, bool imperial) {
    localization_.SetLocaleByName(locale);
    // As the program sets it at start from the chosen language.
    UseNumbersOfLanguage(locale);
    options_.SetImperialUnits(imperial);
    OpenWindow(path);
    const TDiaProject& project = window_->Document().Project();
    const QString report = ReportText();
    const QString show = Tool("show", path, locale, imperial);
    const QString info = Tool("info", path, locale, imperial);
    ASSERT_FALSE(report.isEmpty());
    ASSERT_FALSE(show.isEmpty());
    ASSERT_FALSE(info.isEmpty());

    // The project, design settings and deck pages.
    const QString date = Find<QDateEdit>("DtTmPickerDate")->text();
    EXPECT_TRUE(report.contains(Line(Escaped(T("R_Date")) + QStringLiteral(" +") + Escaped(date))))
        << date.toStdString();
    EXPECT_TRUE(info.contains(T("R_Date") + QStringLiteral(": ") + date + QLatin1Char('\n')))
        << date.toStdString();
    const QString jobSize = ComboText("TntCbJobSize");
    EXPECT_TRUE(info.contains(T("R_JobSizeLower") + QLatin1Char(' ') + jobSize + QLatin1Char(',')))
        << jobSize.toStdString();
    const QString loads = ComboText("TntCbRelevantLoads");
    EXPECT_TRUE(report.contains(Line(QStringLiteral(".* {2,}") + Escaped(loads))))
        << loads.toStdString();
    EXPECT_TRUE(info.contains(T("R_RelevantLoadsLower") + QLatin1Char(' ') + loads))
        << loads.toStdString();
    const QString construction = ComboText("TntCbDeckConstr");
    EXPECT_TRUE(report.contains(Line(QStringLiteral(".* {2,}") + Escaped(construction))))
        << construction.toStdString();
    EXPECT_TRUE(info.contains(T("G_Page_Deck") + QStringLiteral(": ") + construction))
        << construction.toStdString();

    auto* tabs = Find<QTabWidget>("TntPgCtrlProject");
    ASSERT_NE(tabs, nullptr);
    const QString areaWord = T("R_Area");
    const QString zoneWord = T("R_Zone");
    // A heading of an area or zone page of the report.
    const QRegularExpression anyHeading = Line(Escaped(areaWord) + QStringLiteral(" \\S+(, ") +
                                               Escaped(zoneWord) + QStringLiteral(" \\d+)?"));
    int solved = 0;
    for (int a = 0; a < project.Deck().AreaCount(); ++a) {
      // The area's letter as its page's tab names it.
      const QString caption = tabs->tabText(
          tabs->indexOf(Find<QWidget>(qPrintable(QStringLiteral("AreaPageHost%1").arg(a)))));
      ASSERT_TRUE(caption.startsWith(T("G_Page_Area") + QLatin1Char(' '))) << caption.toStdString();
      const QString letter = caption.section(QLatin1Char(' '), -1);
      SCOPED_TRACE("area " + letter.toStdString());
      EXPECT_TRUE(show.contains(caption + QStringLiteral(": "))) << caption.toStdString();
      EXPECT_TRUE(report.contains(Line(Escaped(areaWord + QLatin1Char(' ') + letter))));
      const QString infoArea =
          Section(info,
                  QRegularExpression(QStringLiteral("^") + Escaped(areaWord) + QLatin1Char(' ') +
                                     Escaped(letter) + QStringLiteral(": ")),
                  QRegularExpression(QStringLiteral("^\\S")));
      ASSERT_FALSE(infoArea.isEmpty()) << info.toStdString();

      auto* page = Find<QWidget>(qPrintable(QStringLiteral("FrameArea%1").arg(a)));
      ASSERT_NE(page, nullptr);
      auto* view = page->findChild<QTableView*>(QStringLiteral("AdvStrGrZones"));
      ASSERT_NE(view, nullptr);
      const QAbstractItemModel* grid = view->model();
      for (int z = 0; z < project.Deck().Areas(a).ZoneCount(); ++z) {
        const int column = TZonesGridModel::ValueColumn(z);
        auto cell = [&](int row) { return grid->index(row, column).data().toString().trimmed(); };
        const QString number = QString::number(z + 1);
        SCOPED_TRACE("zone " + number.toStdString());
        const QString heading = areaWord + QLatin1Char(' ') + letter + QStringLiteral(", ") +
                                zoneWord + QLatin1Char(' ') + number;
        const QString pdfZone = Section(report, Line(Escaped(heading)), anyHeading);
        ASSERT_FALSE(pdfZone.isEmpty()) << heading.toStdString() << "\n" << report.toStdString();
        const QString infoZone =
            Section(infoArea,
                    QRegularExpression(QStringLiteral("^  ") + Escaped(zoneWord) +
                                       QLatin1Char(' ') + number + QStringLiteral(": ")),
                    QRegularExpression(QStringLiteral("^  \\S")));
        ASSERT_FALSE(infoZone.isEmpty()) << infoArea.toStdString();

        const bool comma = std::string(locale) != "EN-US";
        EXPECT_EQ(cell(kLength).contains(QLatin1Char(',')), comma) << cell(kLength).toStdString();
        EXPECT_EQ(cell(kLength).contains(QLatin1Char('.')), !comma) << cell(kLength).toStdString();
        // The loads, in every place.
        for (int row : {kLength, kShear, kUplift}) {
          EXPECT_TRUE(pdfZone.contains(AsInPdf(cell(row)))) << cell(row).toStdString();
          EXPECT_TRUE(show.contains(cell(row))) << cell(row).toStdString();
        }
        if (!project.Deck().Areas(a).Zones(z).HasSolution()) continue;
        ++solved;

        // The configuration: the gauge with the thickness the report and `info` give it.
        const QRegularExpressionMatch gauge =
            QRegularExpression(Escaped(cell(kGauge)) + QStringLiteral(" \\(([^)]+)\\)"))
                .match(pdfZone);
        ASSERT_TRUE(gauge.hasMatch()) << cell(kGauge).toStdString() << "\n"
                                      << pdfZone.toStdString();
        EXPECT_TRUE(infoZone.contains(gauge.captured(0))) << gauge.captured(0).toStdString();
        for (int row : {kPattern, kFrameFastener, kSidelapConnector}) {
          EXPECT_TRUE(pdfZone.contains(Line(QStringLiteral(".* {2,}") + Escaped(cell(row)))))
              << cell(row).toStdString() << "\n"
              << pdfZone.toStdString();
          EXPECT_TRUE(infoZone.contains(cell(row))) << cell(row).toStdString();
          EXPECT_TRUE(show.contains(cell(row))) << cell(row).toStdString();
        }
        if (!project.DesignSettings().SidelapsBySpacing()) {
          EXPECT_TRUE(pdfZone.contains(Line(QStringLiteral(".* {2,}") + Escaped(cell(kSidelaps)))));
          EXPECT_TRUE(infoZone.contains(QStringLiteral(", ") + cell(kSidelaps) + QLatin1Char(' ')));
        }
        // The design strengths with their units, and the cost.
        for (int row : {kDesignShear, kDesignUplift}) {
          EXPECT_TRUE(pdfZone.contains(AsInPdf(cell(row)))) << cell(row).toStdString();
          EXPECT_TRUE(infoZone.contains(cell(row))) << cell(row).toStdString();
          EXPECT_TRUE(show.contains(cell(row))) << cell(row).toStdString();
        }
        EXPECT_TRUE(infoZone.contains(cell(kTotalCost))) << cell(kTotalCost).toStdString();
        EXPECT_TRUE(show.contains(cell(kTotalCost))) << cell(kTotalCost).toStdString();

        // The verdict: the grid's tooltip, the report's result box and `info` agree.
        const QString tip = grid->index(kDesignShear, column).data(Qt::ToolTipRole).toString();
        const bool windowOk = tip.section(QLatin1Char('\n'), 0, 0) == T("G_ZoneTip_Ok");
        const bool reportOk =
            pdfZone.contains(Line(QStringLiteral(" *") + Escaped(T("R_DesignOk"))));
        const bool reportNotOk =
            pdfZone.contains(Line(QStringLiteral(" *") + Escaped(T("R_DesignNotOk"))));
        EXPECT_NE(reportOk, reportNotOk) << pdfZone.toStdString();
        EXPECT_EQ(windowOk, reportOk) << tip.toStdString();
        EXPECT_EQ(infoZone.contains(QStringLiteral(", OK\n")), windowOk) << infoZone.toStdString();
        EXPECT_EQ(infoZone.contains(QStringLiteral(", NOT OK\n")), !windowOk);
        // The governing utilization of the tooltip is one the report's calculation shows.
        if (windowOk && project.Deck().Construction() == 0) {
          const QRegularExpressionMatch utilization =
              QRegularExpression(QStringLiteral("(\\d+[.,]\\d{3})\\)$")).match(tip);
          ASSERT_TRUE(utilization.hasMatch()) << tip.toStdString();
          EXPECT_TRUE(pdfZone.contains(QRegularExpression(QStringLiteral("\\s") +
                                                          Escaped(utilization.captured(1)) +
                                                          QStringLiteral("(\\s|$)"))))
              << tip.toStdString() << "\n"
              << pdfZone.toStdString();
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

TEST(SameTextsEverywhereUnderLocale, TheSystemLocaleChangesNoSeparator) {
  if (qEnvironmentVariableIsSet(kChildLocale)) return;  // the child runs the comparison only
  EnsureApplication();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LANG"})
    env.insert(QString::fromLatin1(name), QStringLiteral("de_DE.UTF-8"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QString::fromLatin1(kChildLocale), QStringLiteral("de_DE.UTF-8"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=Examples/SameTextsEverywhereTest.*/schoolgym")});
  ASSERT_TRUE(child.waitForFinished(600000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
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
