// The zone dialogs of the area page: choose solution, result table, deflections and product
// information, driven as a user drives them. Without a locale database every text is its key.

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "UiWait.h"

#include "../app/AppFixtures.h"
#include "DeckTestSupport.h"
#include "TestTempDir.h"
#include "XlsxReadBack.h"
#include "app/AreaUseCases.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "app/ResultTexts.h"
#include "data/IniFile.h"
#include "data/LocalizationManager.h"
#include "ui/FrmChooseSolutionDlg.h"
#include "ui/FrmDeflectionCalcDlg.h"
#include "ui/ProjectDocument.h"
#include "ui/FrmProductInfo.h"
#include "ui/FrmResultTableDlg.h"
#include "ui/Prompts.h"

namespace vzdia {
namespace {

using testing::TFakeCatalog;

// The literals are read as UTF-8, so texts with ², ⁴, é or a word joiner compare as written.
QString S(const char* text) {
  return QString::fromUtf8(text);
}

// Shared ground for the zone dialogs: a project on a fake catalog with loads on every zone, and a
// message hook that records each text instead of showing a box.
class ZoneDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  ZoneDialogsTest() {
    for (int i = 0; i < area().ZoneCount(); ++i) {
      // Zone i gets a design shear of 300 + 100·i: zone 0 300, zone 1 400; each zone gets an
      // uplift of 20, so optimization has loads to design for.
      area().Zones(i).SetDesignShearLoad(300 + 100 * i);
      area().Zones(i).SetNetUplift(20);
    }
    // The hook answers 1 to every message; the hook it replaced is kept and put back by the
    // destructor.
    previousHook_ = SetMessageHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
      messages_.push_back(text);
      return 1;
    });
  }
  ~ZoneDialogsTest() override { SetMessageHook(previousHook_); }

  // Once Document() has taken the project, project is null and the document's project, the same
  // objects, is used.
  TDiaProject& Project() { return document_ ? document_->Project() : *project; }
  TArea& area() { return Project().Deck().Areas(0); }
  void Optimize() { OptimizeArea(Project(), area(), catalog); }
  // The project moved into a document (the same objects), as the deflection dialog follows it.
  TProjectDocument& Document() {
    // Only the first call moves the project; later calls return the same document.
    if (!document_) {
      document_ = std::make_unique<TProjectDocument>(catalog);
      document_->Replace(std::move(project), QString());
    }
    return *document_;
  }
  template <class W>
  static W* Find(QWidget& parent, const char* name) {
    // EXPECT and not ASSERT, so it can return a value: a missing widget is recorded as a failure
    // and nullptr comes back.
    W* widget = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void ShowActive(QWidget& dialog) {
    // Typing with QTest needs the dialog active, or the keys do not reach the focused editor.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }
  // Types into an editor and leaves it with Tab.
  static void Type(QWidget& parent, const char* name, const QString& text) {
    auto* editor = Find<QDoubleSpinBox>(parent, name);
    editor->setFocus();
    // Selecting all first makes the typed text replace the old value; Tab then moves the focus
    // away, which is when the tests expect the value to be taken.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
  }

  // Declared before project on purpose: members are initialized in declaration order and project's
  // initializer uses catalog.
  TFakeCatalog catalog;
  std::unique_ptr<TDiaProject> project = NewProject(catalog, true, 0);
  TLocalizationManager texts;
  std::unique_ptr<TProjectDocument> document_;
  std::vector<QString> messages_;
  TMessageHook previousHook_;
};

// --- Choose solution -------------------------------------------------------------------------

TEST_F(ZoneDialogsTest, ChooseSolutionListsTheSolutionsWithTheOptimumAtCostIndexOne) {
  // Optimizing fills the zone's list of other solutions that the grid shows.
  Optimize();
  const TZone& zone = area().Zones(0);
  ASSERT_GE(zone.OtherSolutions()->Count(), 3);
  TFrmChooseSolutionDlg dialog(texts);
  dialog.Prepare(zone, true, true);
  auto* grid = Find<QTableWidget>(dialog, "AdvStrGrSolutions");
  // The title names the zone; at least 10 rows show without scrolling.
  EXPECT_TRUE(dialog.windowTitle().startsWith(S("G_ChSolutionDlg_FrmTitle, ")))
      << dialog.windowTitle().toStdString();
  // The zone's name may come through as its text key or as plain text, so either ending is
  // accepted.
  EXPECT_TRUE(dialog.windowTitle().endsWith(S(" A, R_Zone 1")) ||
              dialog.windowTitle().endsWith(S(" A, Zone 1")))
      << dialog.windowTitle().toStdString();
  // Row heights and the viewport settle only once the dialog is exposed, so it is shown for this
  // one check.
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_GE(grid->viewport()->height(), 10 * grid->rowHeight(0));
  dialog.hide();
  EXPECT_EQ(grid->columnCount(), 11);
  EXPECT_TRUE(grid->isColumnHidden(10));
  EXPECT_GE(grid->columnWidth(2), 155);  // wider only where a word would be cut
  EXPECT_EQ(grid->rowCount(), zone.OtherSolutions()->Count());
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(),
            S("G_ChSolutionDlg_ColHdr_SidelapSpacing [in.]"));
  EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), S("G_ChSolutionDlg_ColHdr_DesignShear [plf]"));
  // Row 0 is the zone's own optimum, whose cost index is 1.00.
  EXPECT_EQ(grid->item(0, 9)->text(), S("1.00"));
  EXPECT_EQ(grid->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
  EXPECT_EQ(dialog.SelectedIndex(), 0);  // the zone carries the optimum

  // Sorted by cost index, highest first: the first row is a dearest solution, and the index
  // returned is its place in the zone's list, whatever the order shown.
  grid->sortItems(9, Qt::DescendingOrder);
  grid->selectRow(0);
  // SelectedIndex maps the shown row back to the zone's list, so after sorting it is no longer 0.
  const int dearest = dialog.SelectedIndex();
  EXPECT_GT(dearest, 0);
  const std::vector<TSolutionRow> rows = SolutionRows(zone, true, true);
  EXPECT_EQ(QString::fromStdString(rows[dearest].CostIndex), grid->item(0, 9)->text());
  // The last entry of the unsorted rows has the same cost index as the dearest, so the list ends
  // with a dearest solution.
  EXPECT_EQ(QString::fromStdString(rows[dearest].CostIndex),
            QString::fromStdString(rows.back().CostIndex));

  // SI: mm and N/mm, the unit held together by a word joiner.
  dialog.Prepare(zone, true, false);
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), S("G_ChSolutionDlg_ColHdr_SidelapSpacing [mm]"));
  EXPECT_EQ(grid->horizontalHeaderItem(5)->text(),
            S("G_ChSolutionDlg_ColHdr_DesignShear [N/\u2060mm]"));
}

TEST_F(ZoneDialogsTest, ChooseSolutionShowsADashForNoUpliftStrength) {
  Optimize();
  TZone& zone = area().Zones(0);
  // A second solution with no uplift strength shows "-" in row 1, column 8, while the optimum
  // keeps its number.
  zone.OtherSolutions()->Items(1)->Result->DesignUplift = 0;
  TFrmChooseSolutionDlg dialog(texts);
  // Sidelaps not by spacing: the header of column 4 carries no unit.
  dialog.Prepare(zone, false, true);
  auto* grid = Find<QTableWidget>(dialog, "AdvStrGrSolutions");
  EXPECT_EQ(grid->item(1, 8)->text(), S("-"));
  EXPECT_NE(grid->item(0, 8)->text(), S("-"));
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), S("G_ChSolutionDlg_ColHdr_SidelapConnPerSp"));
}

TEST_F(ZoneDialogsTest, ChooseSolutionCancelKeepsTheZoneAndOkOnTheThirdRowReturnsTwo) {
  Optimize();
  TZone& zone = area().Zones(0);
  const double cost = zone.TotalCost();
  TFrmChooseSolutionDlg dialog(texts);
  // Execute runs the dialog modally; a zero-time timer fires inside its event loop to select the
  // third row and press Cancel.
  QTimer::singleShot(0, &dialog, [&] {
    Find<QTableWidget>(dialog, "AdvStrGrSolutions")->selectRow(2);
    QTest::mouseClick(Find<QPushButton>(dialog, "TntBtnCancel"), Qt::LeftButton);
  });
  // Cancel returns -1 even with a row selected, and the zone is left as it was.
  EXPECT_EQ(dialog.Execute(zone, true, true), -1);
  EXPECT_EQ(zone.TotalCost(), cost);

  QTimer::singleShot(0, &dialog, [&] {
    Find<QTableWidget>(dialog, "AdvStrGrSolutions")->selectRow(2);
    QTest::mouseClick(Find<QPushButton>(dialog, "TntBtnOk"), Qt::LeftButton);
  });
  // OK returns the index of the selected row, 2 for the third, and only ChooseSolution changes the
  // zone.
  const int chosen = dialog.Execute(zone, true, true);
  ASSERT_EQ(chosen, 2);
  ChooseSolution(zone, chosen);
  EXPECT_EQ(zone.TotalCost(), zone.OtherSolutions()->Items(2)->TotalCost);

  // Opened again, the zone's configuration is the selected row.
  dialog.Prepare(zone, true, true);
  // Prepare selects the row of the configuration the zone now carries.
  EXPECT_EQ(dialog.SelectedIndex(), 2);
}

// --- Result table ----------------------------------------------------------------------------

class ResultTableTest : public ZoneDialogsTest {
 protected:
  ResultTableTest() {
    Optimize();
    // The report is replaced by a recorder of its zone and the generator's size, so no report
    // window opens.
    dialog.ShowReport = [this](QWidget*, const TDiaProject&, const TZone& zone,
                               const TDiaTableGenerator& generator) {
      reports.push_back({&zone, generator.ColCount(), generator.RowCount()});
    };
  }
  // Zone index 1, shown in titles as "A-2".
  const TZone& zone() { return area().Zones(1); }
  void Click(const char* name) {
    QTest::mouseClick(Find<QAbstractButton>(dialog, name), Qt::LeftButton);
  }
  QTableWidget* grid() { return Find<QTableWidget>(dialog, "AdvStrGrResultTable"); }

  struct TReportCall {
    const TZone* zone;
    int cols, rows;
  };
  TFrmResultTableDlg dialog{texts, catalog};
  std::vector<TReportCall> reports;
};

// Before Generate the grid is a 2 by 2 placeholder and both exports are disabled.
TEST_F(ResultTableTest, StartsWithTheDefaultsAndAnEmptyTable) {
  dialog.Prepare(*project, zone(), true);
  EXPECT_EQ(dialog.windowTitle(), S("G_ResTableDlg_FrmTitle A-2"));
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSpanFrom")->text(), S("3.00 ft"));
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSpanInc")->text(), S("0.50 ft"));
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSidelapsTo")->text(), S("36 in."));
  EXPECT_EQ(Find<QComboBox>(dialog, "TntCbDeckThickTo")->currentText(), S("22 ga"));
  EXPECT_EQ(Find<QComboBox>(dialog, "TntCbDeckThickTo")->count(), 4);
  EXPECT_TRUE(Find<QRadioButton>(dialog, "TntRdBtnSidelapsRow")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(dialog, "TntRdBtnSpanCol")->isChecked());
  EXPECT_FALSE(Find<QComboBox>(dialog, "TntCbDeckThickFrom")->isEnabled());
  EXPECT_EQ(grid()->rowCount(), 2);
  EXPECT_EQ(grid()->columnCount(), 2);
  EXPECT_FALSE(Find<QPushButton>(dialog, "TntBtnExportXLS")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(dialog, "TntBtnExportPDF")->isEnabled());

  // Preparing again in SI resets the defaults to their metric values.
  dialog.Prepare(*project, zone(), false);
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSpanFrom")->text(), S("900 mm"));
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSidelapsInc")->text(), S("75 mm"));
}

TEST_F(ResultTableTest, ChoosingTheColumnsParameterForTheRowsSwapsTheTwo) {
  dialog.Prepare(*project, zone(), true);
  // Choosing span for the rows sends sidelaps, span's former partner, to the columns.
  Click("TntRdBtnSpanRow");
  EXPECT_TRUE(Find<QRadioButton>(dialog, "TntRdBtnSpanRow")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(dialog, "TntRdBtnSidelapsCol")->isChecked());
  EXPECT_TRUE(Find<QDoubleSpinBox>(dialog, "AdvEdSpanFrom")->isEnabled());
  Click("TntRdBtnDeckThickCol");
  // Thickness took the columns from sidelaps, so sidelaps' editors are disabled and thickness's
  // lower combo is enabled.
  EXPECT_EQ(dialog.Layout().Rows, TTableParam::Span);
  EXPECT_EQ(dialog.Layout().Columns, TTableParam::Thickness);
  EXPECT_TRUE(Find<QComboBox>(dialog, "TntCbDeckThickFrom")->isEnabled());
  EXPECT_FALSE(Find<QDoubleSpinBox>(dialog, "AdvEdSidelapsFrom")->isEnabled());
}

TEST_F(ResultTableTest, SpansByCountsElevenByTenWithReportAndExport) {
  // Sidelaps by count: the sidelaps editor ends at 10 instead of 36 in.
  project->DesignSettings().SetSidelapsBySpacing(false);
  Optimize();
  dialog.Prepare(*project, zone(), true);
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSidelapsTo")->text(), S("10"));
  Click("TntBtnGenerate");
  // 10 counts plus a header row give 11 rows; spans 3.00 to 8.00 ft by 0.50 ft give 11 columns
  // plus the header column, 12.
  ASSERT_EQ(grid()->rowCount(), 11);
  ASSERT_EQ(grid()->columnCount(), 12);
  EXPECT_EQ(grid()->item(0, 0)->text(), S("G_ResTableDlg_TblHdr_DesignShear [plf]"));
  EXPECT_EQ(grid()->item(0, 1)->text(), S("3.00 ft"));
  EXPECT_EQ(grid()->item(10, 0)->text(), S("10"));
  EXPECT_TRUE(Find<QPushButton>(dialog, "TntBtnExportXLS")->isEnabled());
  ASSERT_TRUE(Find<QPushButton>(dialog, "TntBtnExportPDF")->isEnabled());
  Click("TntBtnExportPDF");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].zone, &zone());
  // The generator counts without the headers: 11 spans by 10 counts.
  EXPECT_EQ(reports[0].cols, 11);
  EXPECT_EQ(reports[0].rows, 10);

  // Exported through the file dialog: the sheet reads back as the grid shows it.
  test::TTempDir dir;
  const QString path = QString::fromStdString(dir.File("table.xlsx").string());
  // The hook answers the save dialog with the temporary path; the previous hook is restored right
  // after the click.
  const TFileDialogHook previous = SetFileDialogHook([&](bool save, const QString&) {
    EXPECT_TRUE(save);
    return path;
  });
  Click("TntBtnExportXLS");
  SetFileDialogHook(previous);
  const auto sheet = test::ReadXlsxSheet(path.toStdString());
  ASSERT_GE(sheet.size(), 11u);
  // Headers and axis values as the table shows them; the design shears as numbers (the
  // buckling mark is the cell's number format).
  for (int r = 0; r < grid()->rowCount(); ++r) {
    for (int c = 0; c < grid()->columnCount(); ++c) {
      const QString cell =
          QString::fromStdString(sheet[r].size() > std::size_t(c) ? sheet[r][c] : "");
      QString shown = grid()->item(r, c)->text();
      if (r == 0 || c == 0) {
        EXPECT_EQ(cell, shown) << r << "," << c;
        continue;
      }
      // A trailing '*' is the grid's buckling mark; the sheet holds the bare number, so the mark
      // is dropped before comparing.
      if (shown.endsWith(QLatin1Char('*'))) shown.chop(1);
      bool isNumber = false;
      EXPECT_DOUBLE_EQ(cell.toDouble(&isNumber), shown.toDouble()) << r << "," << c;
      EXPECT_TRUE(isNumber) << r << "," << c << " " << cell.toStdString();
    }
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ResultTableTest, MoreThan2500CellsAreRefusedAndTheTableStaysEmpty) {
  project->DesignSettings().SetSidelapsBySpacing(false);
  Optimize();
  dialog.Prepare(*project, zone(), true);
  ShowActive(dialog);
  // Spans 3 to 100 ft by 0.50 ft make 195 columns; with 13 or more sidelap rows that passes 2500
  // cells.
  Type(dialog, "AdvEdSpanTo", S("100"));
  Type(dialog, "AdvEdSidelapsTo", S("20"));
  Click("TntBtnGenerate");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], S("G_ResTableDlg_Msg_HugeTableError"));
  // Refused, the table keeps its 2 by 2 placeholder and export stays disabled.
  EXPECT_EQ(grid()->rowCount(), 2);
  EXPECT_FALSE(Find<QPushButton>(dialog, "TntBtnExportXLS")->isEnabled());

  // An upper end below the lower end: no table, no message.
  messages_.clear();
  Type(dialog, "AdvEdSpanFrom", S("8"));
  // From 8 to 3 gives no table, yet no message is shown.
  Type(dialog, "AdvEdSpanTo", S("3"));
  Click("TntBtnGenerate");
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(grid()->rowCount(), 2);
  EXPECT_FALSE(Find<QPushButton>(dialog, "TntBtnExportXLS")->isEnabled());
}

TEST_F(ResultTableTest, ThicknessByPatternsHasNoReportAndAFailedExportNamesTheFile) {
  dialog.Prepare(*project, zone(), true);
  Click("TntRdBtnDeckThickCol");
  Click("TntRdBtnPatternsRow");
  Click("TntBtnGenerate");
  // A header column and one for each of the four gauges from 16 to 22 ga.
  EXPECT_EQ(grid()->columnCount(), 5);  // 16 to 22 ga
  EXPECT_EQ(grid()->item(0, 4)->text(), S("22 ga"));
  EXPECT_TRUE(Find<QPushButton>(dialog, "TntBtnExportXLS")->isEnabled());
  // A table by patterns has no PDF report, only the sheet export.
  EXPECT_FALSE(Find<QPushButton>(dialog, "TntBtnExportPDF")->isEnabled());

  const QString missing = S("/nonexistent-folder/table.csv");
  // The folder does not exist, so writing fails; the message starts with its key and names the
  // path.
  EXPECT_FALSE(dialog.ExportTo(missing));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(S("G_ResTableDlg_Msg_ExportError")));
  EXPECT_TRUE(messages_[0].contains(missing));
}

TEST_F(ResultTableTest, LettersAreRefusedByTheRangeEditors) {
  dialog.Prepare(*project, zone(), true);
  ShowActive(dialog);
  Type(dialog, "AdvEdSpanTo", S("abc"));
  // Letters are refused and the editor keeps its default of 8.00 ft; a 0 is raised to the smallest
  // value, 0.10 ft.
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSpanTo")->text(), S("8.00 ft"));
  Type(dialog, "AdvEdSpanFrom", S("0"));
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdSpanFrom")->text(), S("0.10 ft"));
}

// A value beyond a range editor's limit is set to the limit, and the editor says which.
TEST_F(ResultTableTest, ARangeEditorTellsTheLimitItKept) {
  dialog.Prepare(*project, zone(), true);
  ShowActive(dialog);
  const struct {
    const char* Editor;
    const char* Typed;
    const char* Shown;
    const char* Limit;  // the end of the note; empty: no note
  } cases[] = {
      {"AdvEdSpanInc", "0", "0.10 ft", "limited to 0.10 ft, the smallest value allowed"},
      {"AdvEdSpanTo", "500", "100.00 ft", "limited to 100.00 ft, the largest value allowed"},
      {"AdvEdSpanInc", "1", "1.00 ft", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Editor) + " " + c.Typed);
    Type(dialog, c.Editor, QString::fromLatin1(c.Typed));
    auto* editor = Find<QDoubleSpinBox>(dialog, c.Editor);
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.Shown));
    // An empty Limit means a value within range: the tooltip must carry no limit note.
    if (*c.Limit == 0) {
      EXPECT_FALSE(editor->toolTip().contains(S("limited")));
    } else {
      EXPECT_TRUE(editor->toolTip().endsWith(QString::fromLatin1(c.Limit)))
          << editor->toolTip().toStdString();
    }
  }
}

// --- Deflections -----------------------------------------------------------------------------

TEST_F(ZoneDialogsTest, DeflectionsWithoutSolutionShowTheFlangeOnlyAndFollowTheProject) {
  // The chord area and wind load are set before binding, so the dialog opens on them.
  area().SetChordArea(4);
  area().SetWindLineLoad(300);
  // The count of the area's own observers; binding the dialog must not add to it.
  const int observers = area().Observers().Count();
  TFrmDeflectionCalcDlg dialog(texts);
  dialog.Bind(Document(), 0, true);
  ShowActive(dialog);
  const auto text = [&](const char* name) { return Find<QLineEdit>(dialog, name)->text(); };
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdAngleArea")->text(), S("4.000 in.²"));
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdWindLoad")->text(), S("300 plf"));
  EXPECT_TRUE(text("AdvEdMomInertia").endsWith(S(" in.⁴")));
  // With no zone designed only the flange deflection can be worked out; web and totals are dashes.
  EXPECT_NE(text("AdvEdFlangeDeflWind"), S("-"));
  EXPECT_EQ(text("AdvEdWebDeflWind"), S("-"));
  EXPECT_EQ(text("AdvEdTotalDeflWind"), S("-"));
  EXPECT_TRUE(Find<QLabel>(dialog, "TntLbFlangeDeflWind")->text().contains(S("<sub>wind</sub>")));

  const QString before = text("AdvEdFlangeDeflWind");
  Type(dialog, "AdvEdWindLoad", S("600"));
  // Tab commits the typed load straight into the area.
  EXPECT_EQ(area().WindLineLoad(), 600);
  // The dialog shows a change on the next turn of the event loop.
  VZ_WAIT_TRUE(text("AdvEdFlangeDeflWind") != before);

  Optimize();  // every zone designed: web and totals appear
  VZ_WAIT_TRUE(text("AdvEdWebDeflWind") != S("-"));
  VZ_WAIT_TRUE(text("AdvEdTotalDeflSeismic") != S("-"));

  // The dialog learns of changes from the document alone, and not after Unbind.
  EXPECT_EQ(area().Observers().Count(), observers);
  dialog.Unbind();
  area().SetWindLineLoad(100);
  // Unbound, the dialog no longer follows the project and keeps showing 600 plf.
  EXPECT_EQ(Find<QDoubleSpinBox>(dialog, "AdvEdWindLoad")->text(), S("600 plf"));
}

// The load cases under the symbols are words of the user's language.
TEST_F(ZoneDialogsTest, DeflectionSubscriptsInTheUsersLanguage) {
  TLocalizationManager german;
  const std::filesystem::path program = VZDIA_PROGRAM_DIR;
  // Opened on the program's locale database, so the texts are real words and not keys.
  german.Open((program / "db/Locale.db").string(),
              ReadIniValue(program / "db/database.conf", "Locale", "key"));
  const struct {
    const char* locale;
    const char* wind;
    const char* seismic;
  } cases[] = {{"DE-DE", "<sub>Wind</sub>", "<sub>Erdbeben</sub>"},
               {"FR-FR", "<sub>vent</sub>", "<sub>séisme</sub>"},
               {"EN-US", "<sub>wind</sub>", "<sub>seismic</sub>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    german.SetLocaleByName(c.locale);
    TFrmDeflectionCalcDlg dialog(german);
    // One dialog per locale, bound and unbound in turn on the same document.
    dialog.Bind(Document(), 0, false);
    for (const char* name : {"TntLbWindLoad", "TntLbFlangeDeflWind", "TntLbTotalDeflWind"}) {
      EXPECT_TRUE(Find<QLabel>(dialog, name)->text().contains(S(c.wind))) << name;
    }
    for (const char* name : {"TntLbSeismicLoad", "TntLbWebDeflSeismic", "TntLbTotalDeflSeismic"}) {
      EXPECT_TRUE(Find<QLabel>(dialog, name)->text().contains(S(c.seismic))) << name;
    }
    dialog.Unbind();
  }
}

TEST_F(ZoneDialogsTest, DeflectionsOfAnAreaWithoutDepthAreDashesInSI) {
  area().SetChordArea(4);
  // An area of width 0 has no depth: every derived value is a dash, while the inputs show their SI
  // units.
  area().SetWidth(0);
  TFrmDeflectionCalcDlg dialog(texts);
  dialog.Bind(Document(), 0, false);
  EXPECT_TRUE(Find<QDoubleSpinBox>(dialog, "AdvEdAngleArea")->text().endsWith(S(" mm²")));
  EXPECT_TRUE(Find<QDoubleSpinBox>(dialog, "AdvEdSeismicLoad")->text().endsWith(S(" N/mm")));
  for (const char* name :
       {"AdvEdMomInertia", "AdvEdFlangeDeflWind", "AdvEdFlangeDeflSeismic", "AdvEdWebDeflWind",
        "AdvEdWebDeflSeismic", "AdvEdTotalDeflWind", "AdvEdTotalDeflSeismic"}) {
    EXPECT_EQ(Find<QLineEdit>(dialog, name)->text(), S("-")) << name;
  }
}

// --- Product information ---------------------------------------------------------------------

QByteArray Jpeg() {
  // A small dark blue picture encoded as JPEG, so the labels get a picture that is not null.
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes;
}

TEST_F(ZoneDialogsTest, ProductInformationShowsTheThreeDrawingsOfADesignedZone) {
  // Each drawing callback records what it was asked for, so the test sees which drawings were
  // requested, in what order and in which units.
  std::vector<std::string> asked;
  TProductDrawings drawings;
  drawings.FrameFastener = [&](std::int32_t id) {
    asked.push_back("frame " + std::to_string(id));
    return Jpeg();
  };
  drawings.SidelapFastener = [&](std::int32_t id) {
    asked.push_back("sidelap " + std::to_string(id));
    return Jpeg();
  };
  drawings.Pattern = [&](std::uint8_t, std::int32_t panel, std::int32_t id, bool imperial) {
    asked.push_back("pattern " + std::to_string(panel) + "/" + std::to_string(id) +
                    (imperial ? " imperial" : " metric"));
    return Jpeg();
  };
  TFrmProductInfo dialog(texts, drawings);
  const auto empty = [&](const char* name) {
    return Find<QLabel>(dialog, name)->pixmap().isNull();
  };

  dialog.Prepare(area(), 0, true);  // no solution: three empty frames
  EXPECT_EQ(dialog.windowTitle(), S("G_ProdInfoDlg_FrmTitle A-1"));
  // With no solution no drawing is requested.
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(empty("ImgFrameFast") && empty("ImgSidelapFast") && empty("ImgPattern"));

  Optimize();
  const TZone& zone = area().Zones(0);
  // Prepared in metric, so the pattern is requested with imperial false.
  dialog.Prepare(area(), 0, false);
  EXPECT_FALSE(empty("ImgFrameFast") || empty("ImgSidelapFast") || empty("ImgPattern"));
  // One request each: frame fastener first, pattern last.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "frame " + std::to_string(zone.FrameFastener()->ID));
  EXPECT_EQ(asked[2], "pattern 3/" + std::to_string(zone.Pattern()->ID) + " metric");
  // The pattern caption is its text key, since these texts have no locale database.
  EXPECT_EQ(Find<QLabel>(dialog, "TntLbPattern")->text(), S("G_ProdInfoDlg_Lb_Pattern"));
}

}  // namespace
}  // namespace vzdia
