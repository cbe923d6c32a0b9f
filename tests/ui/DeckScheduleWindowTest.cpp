// Report > Deck Schedule as the user opens it from the main window: its rows show the zones
// grid's texts of every zone (the three examples, optimized, in English imperial and German SI),
// Copy puts one tab-separated line per zone on the clipboard, and Export writes the files.

#include <QClipboard>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>

#include "MainWindowFixture.h"
#include "app/OptimizationRun.h"
#include "model/ProjectFile.h"
#include "ui/FrmDeckScheduleDlg.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

// Rows of the zones grid.
enum : int {
  // Row indices of the zones grid's value column, used to pick a zone's texts out of
  // TZoneTexts::Cells.
  kShear = 2,
  kUplift = 3,
  kGauge = 5,
  kPattern = 6,
  kFrameFastener = 7,
  kSidelapConnector = 8,
  kSidelaps = 9,
  kDesignShear = 10,
  kDesignUplift = 11,
};

// Columns of the schedule.
enum : int {
  // Column indices of the schedule table in display order; cColumns, the count, is 11 and is also
  // the expected number of tab-separated fields per copied line.
  cMark,
  cPanel,
  cGauge,
  cFrame,
  cSidelap,
  cEdge,
  cShear,
  cShearStrength,
  cUplift,
  cUpliftStrength,
  cStiffness,
  cColumns
};

// "1650 plf" read as the number's text and its unit.
std::pair<QString, QString> NumberAndUnit(const QString& text) {
  // Splits at the first blank only: "1650 plf" gives {"1650", "plf"}; a text with no blank is all
  // number and an empty unit.
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  if (blank < 0) return {text, QString()};
  return {text.left(blank), text.mid(blank + 1)};
}

// The unit in a header's brackets, "plf" of "Design shear Q [plf]" (no-break spaces as blanks).
QString HeaderUnit(QString header) {
  // Word joiners (U+2060) are dropped as well; the greedy capture runs from the first "[" to the
  // closing "]" at the end, and a header with no bracketed unit gives an empty string.
  header.replace(QChar(0x00A0), QLatin1Char(' ')).remove(QChar(0x2060));
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\[(.+)\\]$")).match(header);
  return m.hasMatch() ? m.captured(1) : QString();
}

class DeckScheduleWindowTest : public MainWindowTest,
                               public ::testing::WithParamInterface<const char*> {
 protected:
  QString T(const char* key) const { return localization_.GetText(key); }

  QString OptimizedExample(bool leaveLastAreaUndesigned) {
    // The example file comes from the test parameter, so each instantiation checks one example.
    auto opened = OpenProject(ExampleFile(GetParam()), data_->Catalog());
    OptimizeProject(*opened.Project, *data_);
    if (leaveLastAreaUndesigned) {
      TDeck& deck = opened.Project->Deck();
      TZone& zone = deck.Areas(deck.AreaCount() - 1).Zones(0);
      // A changed load discards the zone's solutions.
      zone.SetDesignShearLoad(zone.DesignShearLoad() + 10);
      EXPECT_FALSE(zone.HasSolution());
    }
    // The project is saved and reopened through the window so the schedule is built from what the
    // main window loads.
    const QString path = TempPath("optimized.dia");
    SaveProject(*opened.Project, path.toStdString());
    return path;
  }

  // Opens the window by the Report menu's command and runs `use` on it, then closes it.
  void WithScheduleWindow(const std::function<void(TFrmDeckScheduleDlg&)>& use) {
    bool found = false;
    // The lookup calls itself through the timer every 50 ms until a visible schedule dialog
    // exists; it runs `use` once and then clicks Close.
    std::function<void()> look = [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TFrmDeckScheduleDlg*>(widget);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        found = true;
        use(*dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("TntBtnClose")),
                          Qt::LeftButton);
        return;
      }
      QTimer::singleShot(50, look);
    };
    // Queued before the action is triggered, so the lookup runs from the event loop while the
    // command is running.
    QTimer::singleShot(0, look);
    QAction* action = Find<QAction>("AcDeckSchedule");
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    // found is read only after trigger returns, so `use` must already have run by then.
    EXPECT_TRUE(found);
  }

  // The schedule's row of every zone against the zones grid's texts of its area page.
  void Compare(const char* locale, bool imperial) {
    // Language and unit system are set before Open, so the grid texts read below are in the same
    // language and units as the schedule.
    localization_.SetLocaleByName(locale);
    options_.SetImperialUnits(imperial);
    Open({OptimizedExample(true)});
    const TDiaProject& project = window_->Document().Project();
    // This setting chooses the joint between connector and sidelaps in the sidelap column: " @ "
    // by spacing, ", " otherwise.
    const bool bySpacing = project.DesignSettings().SidelapsBySpacing();
    auto* tabs = Find<QTabWidget>("TntPgCtrlProject");
    ASSERT_NE(tabs, nullptr);
    // The grid's texts, read before the window opens.
    struct TZoneTexts {
      QString Mark;
      std::vector<QString> Cells;  // rows 0 to 13 of the zone's value column
    };
    std::vector<TZoneTexts> zones;
    for (int a = 0; a < project.Deck().AreaCount(); ++a) {
      const QString caption = tabs->tabText(
          tabs->indexOf(Find<QWidget>(qPrintable(QStringLiteral("AreaPageHost%1").arg(a)))));
      // The area letter is the last word of its tab caption; with zone index 0 it forms the mark,
      // e.g. "A" and 0 give "A1".
      const QString letter = caption.section(QLatin1Char(' '), -1);
      auto* page = Find<QWidget>(qPrintable(QStringLiteral("FrameArea%1").arg(a)));
      ASSERT_NE(page, nullptr);
      auto* view = page->findChild<QTableView*>(QStringLiteral("AdvStrGrZones"));
      ASSERT_NE(view, nullptr);
      const QAbstractItemModel* grid = view->model();
      for (int z = 0; z < project.Deck().Areas(a).ZoneCount(); ++z) {
        TZoneTexts texts{letter + QString::number(z + 1), {}};
        for (int row = 0; row < TZonesGridModel::kRowCount; ++row) {
          texts.Cells.push_back(
              grid->index(row, TZonesGridModel::ValueColumn(z)).data().toString().trimmed());
        }
        zones.push_back(texts);
      }
    }
    ASSERT_FALSE(zones.empty());

    QString copied;
    WithScheduleWindow([&](TFrmDeckScheduleDlg& dialog) {
      auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("AdvStrGrSchedule"));
      ASSERT_NE(table, nullptr);
      // One schedule row per zone, in the same area-then-zone order as the walk above, so row r is
      // compared with zones[r].
      ASSERT_EQ(table->rowCount(), static_cast<int>(zones.size()));
      ASSERT_EQ(table->columnCount(), static_cast<int>(cColumns));
      auto header = [&](int c) { return table->horizontalHeaderItem(c)->text(); };
      int unsolved = 0;
      for (int r = 0; r < table->rowCount(); ++r) {
        const TZoneTexts& zone = zones[static_cast<std::size_t>(r)];
        auto cell = [&](int c) {
          return table->item(r, c) ? table->item(r, c)->text() : QString();
        };
        auto grid = [&](int row) { return zone.Cells[static_cast<std::size_t>(row)]; };
        SCOPED_TRACE(zone.Mark.toStdString());
        EXPECT_EQ(cell(cMark), zone.Mark);
        // Loads: the grid's number, and its unit in the column's header.
        for (auto [row, column] : {std::pair{kShear, cShear}, std::pair{kUplift, cUplift}}) {
          const auto [number, unit] = NumberAndUnit(grid(row));
          EXPECT_EQ(cell(column), number) << grid(row).toStdString();
          EXPECT_EQ(HeaderUnit(header(column)), unit) << header(column).toStdString();
        }
        // An empty gauge text marks a zone without a solution.
        if (grid(kGauge).isEmpty()) {
          // No solution: the grid's rows 7 and 8 say so, the schedule in its own words.
          ++unsolved;
          EXPECT_FALSE((grid(kFrameFastener) + grid(kSidelapConnector)).isEmpty());
          EXPECT_EQ(cell(cGauge), T("G_Sched_NoSolution"));
          // The "no solution" text spans four columns, from gauge through frame and sidelap to
          // edge, so those cells are not compared one by one.
          EXPECT_EQ(table->columnSpan(r, cGauge), 4);
          for (int c : {cShearStrength, cUpliftStrength, cStiffness})
            EXPECT_TRUE(cell(c).isEmpty());
          continue;
        }
        EXPECT_EQ(cell(cGauge), grid(kGauge));
        EXPECT_EQ(cell(cFrame), grid(kFrameFastener) + QStringLiteral(", ") + grid(kPattern));
        const QString sidelap = cell(cSidelap);
        // The sidelap cell starts with the connector and the spacing-dependent joint, then
        // somewhere holds the grid's sidelap text.
        EXPECT_TRUE(sidelap.startsWith(grid(kSidelapConnector) +
                                       (bySpacing ? QStringLiteral(" @ ") : QStringLiteral(", "))))
            << sidelap.toStdString();
        EXPECT_TRUE(sidelap.contains(grid(kSidelaps))) << sidelap.toStdString();
        for (auto [row, column] :
             {std::pair{kDesignShear, cShearStrength}, std::pair{kDesignUplift, cUpliftStrength}}) {
          const auto [number, unit] = NumberAndUnit(grid(row));
          EXPECT_EQ(cell(column), number) << grid(row).toStdString();
          // The unit of a strength is checked only when the grid's text carries one.
          if (!unit.isEmpty()) {
            EXPECT_EQ(HeaderUnit(header(column)), unit);
          }
        }
        EXPECT_FALSE(cell(cEdge).isEmpty());
        // Stiffness is either "-" or a number with one decimal in either separator, e.g. "12,5" or
        // "12.5".
        EXPECT_TRUE(
            cell(cStiffness) == QStringLiteral("-") ||
            QRegularExpression(QStringLiteral("^\\d+[.,]\\d$")).match(cell(cStiffness)).hasMatch())
            << cell(cStiffness).toStdString();
      }
      EXPECT_GE(unsolved, 1);

      // Cleared first, so text left over from an earlier run cannot pass the checks.
      QApplication::clipboard()->clear();
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TntBtnCopy")),
                        Qt::LeftButton);
      copied = QApplication::clipboard()->text();
      // Copy takes the window's texts: header and rows, cell by cell.
      const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      ASSERT_EQ(lines.size(), table->rowCount() + 1) << copied.toStdString();
      for (int r = 0; r < table->rowCount(); ++r) {
        // Splitting on tabs keeps empty fields, so an empty cell still counts toward the expected
        // cColumns fields.
        const QStringList fields = lines[r + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), cColumns) << lines[r + 1].toStdString();
        for (int c = 0; c < cColumns; ++c) {
          EXPECT_EQ(fields[c], table->item(r, c) ? table->item(r, c)->text() : QString());
        }
      }
    });
    EXPECT_FALSE(copied.isEmpty());
    // Closing the main window lets the next locale's Compare open the project fresh.
    window_.reset();
  }
};

TEST_P(DeckScheduleWindowTest, RowsShowTheZonesGridsTextsAndCopyGivesOneLinePerZone) {
  // Each pair sets a language and unit system; English runs in imperial, German in SI.
  for (auto [locale, imperial] : {std::pair{"EN-US", true}, std::pair{"DE-DE", false}}) {
    SCOPED_TRACE(std::string(locale) + (imperial ? " imperial" : " SI"));
    Compare(locale, imperial);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, DeckScheduleWindowTest,
                         ::testing::Values("warehouse.dia", "school-gym.dia", "office-floor.dia"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // The name is the file name without extension and without hyphens, e.g.
                           // "school-gym.dia" gives "schoolgym", because parameter names may hold
                           // only letters, digits and underscores.
                           std::string name = param.param;
                           name = name.substr(0, name.find('.'));
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// Export writes the file the dialog names, by its extension; Print hands the schedule document
// to the preview.
TEST_F(MainWindowTest, DeckScheduleExportsAndPrints) {
  auto opened = OpenProject(ExampleFile("office-floor.dia"), data_->Catalog());
  OptimizeProject(*opened.Project, *data_);
  // The dialog is built and prepared directly from an optimized project, with no main window
  // involved.
  TFrmDeckScheduleDlg dialog(localization_);
  TReportOptions options;
  options.Text = [this](std::string_view key) { return localization_.GetTextUTF8(key); };
  dialog.Prepare(*opened.Project, options);
  for (const char* name : {"s.pdf", "s.xlsx", "s.csv"}) {
    const QString path = TempPath(name);
    // One path is pushed to fileAnswers_ before each Export click; its extension chooses the
    // format.
    fileAnswers_.push_back(path);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TntBtnExport")),
                      Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(path)) << name;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first bytes identify the format: a PDF begins "%PDF" and an XLSX, being a zip archive,
    // begins "PK".
    const QByteArray start = file.read(4);
    if (QString::fromLatin1(name).endsWith(QStringLiteral("pdf"))) {
      EXPECT_EQ(start, "%PDF");
    }
    if (QString::fromLatin1(name).endsWith(QStringLiteral("xlsx"))) {
      EXPECT_EQ(start.left(2), "PK");
    }
    if (QString::fromLatin1(name).endsWith(QStringLiteral("csv"))) {
      file.seek(0);
      // The CSV holds a header line plus one line per schedule row, each ended by a newline.
      EXPECT_EQ(file.readAll().count('\n'),
                static_cast<qsizetype>(dialog.Schedule().Rows.size()) + 1);
    }
  }
  // A folder that does not exist: the error is shown and nothing is written.
  messages_.clear();
  // ExportTo reports the failure by returning false and showing exactly one message, and must not
  // create the missing folder.
  EXPECT_FALSE(dialog.ExportTo(TempPath("missing/s.csv")));
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(TempPath("missing")));
  int pages = 0;
  // Replacing ShowPreview makes Print hand its report to this callback instead of opening a
  // preview, so the title and the call can be checked.
  dialog.ShowPreview = [&](QWidget*, const TReport& report) {
    EXPECT_TRUE(report.Title().contains(localization_.GetText("R_DeckSchedule")));
    pages = 1;
  };
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("TntBtnPrint")), Qt::LeftButton);
  EXPECT_EQ(pages, 1);
}

}  // namespace
}  // namespace vzdia::test
