// What the engineer types is what the program stores. German is the program's language, chosen
// in the options, on a system whose own locale is C: the editors read "," as the decimal mark
// and "." as well, never "," as a thousands separator; a grid cell keeps its first keystroke.

#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "DecimalSeparatorScope.h"
#include "MainWindowFixture.h"
#include "data/UnitConv.h"
#include "ui/FrameArea.h"
#include "ui/NumEdit.h"
#include "ui/ProgramStart.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

class NumberEntryTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The program starts as it does with German chosen in Tools > Options.
    QSettings settings(TempPath("start.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Options/Language"), QStringLiteral("DE-DE"));
    TProgramServices services;
    ASSERT_TRUE(StartServices(services, ProgramDir(), settings, "en", "US").isEmpty());
    localization_.SetLocaleByName("DE-DE");
    options_.SetLanguage(QStringLiteral("DE-DE"));

    Open({QString::fromStdString(ExampleFile("warehouse.dia").string())});
    page_ = window_->AreaPage(0);
    ASSERT_NE(page_, nullptr);
    Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page_->parentWidget());
  }

  TArea& Area() { return window_->Document().Project().Deck().Areas(0); }

  // Types into a value cell of the zones grid as a user does: the first key opens the editor.
  void TypeIntoCell(int row, int zone, const QString& text) {
    QTableView* grid = page_->ZonesGrid();
    grid->setFocus();
    grid->setCurrentIndex(page_->ZonesModel()->index(row, TZonesGridModel::ValueColumn(zone)));
    if (text.isEmpty()) {
      QTest::keyClick(grid, Qt::Key_F2);
      QWidget* editor = QApplication::focusWidget();
      ASSERT_NE(editor, grid);
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(editor, Qt::Key_Backspace);
      QTest::keyClick(editor, Qt::Key_Return);
      return;
    }
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }

  void TypeIntoEditor(const char* name, const QString& text) {
    auto* edit = page_->findChild<TNumEdit*>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // As on a system whose locale is C or English.
  TDecimalSeparatorScope systemSeparator_{"."};
  TFrameArea* page_ = nullptr;
};

TEST_F(NumberEntryTest, EditorsReadTheLanguagesDecimalMarkAndAPoint) {
  EXPECT_EQ(DecimalSeparator(), ",");
  enum class TEditor { ZoneLength, AreaLength };
  const struct {
    TEditor Editor;
    const char* Typed;
    double Feet;  // the stored value; NaN: the value before
  } cases[] = {
      {TEditor::ZoneLength, "12,5", 12.5},   {TEditor::ZoneLength, "2.5", 2.5},
      {TEditor::ZoneLength, "", NAN},        {TEditor::AreaLength, "123,5", 123.5},
      {TEditor::AreaLength, "99.25", 99.25}, {TEditor::AreaLength, "", NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    const bool zone = c.Editor == TEditor::ZoneLength;
    auto stored = [&] { return zone ? Area().Zones(0).Length() : Area().Length(); };
    const double expected = std::isnan(c.Feet) ? stored() : c.Feet;
    if (zone)
      TypeIntoCell(1, 0, QString::fromLatin1(c.Typed));
    else
      TypeIntoEditor("AdvEdAreaLength", QString::fromLatin1(c.Typed));
    VZ_WAIT_EQ(stored(), expected);
  }
  // Shown with the decimal comma.
  EXPECT_EQ(page_->findChild<TNumEdit*>(QStringLiteral("AdvEdAreaLength"))->text(),
            QStringLiteral("99,25 ft"));
  const QString cell =
      page_->ZonesModel()->index(1, TZonesGridModel::ValueColumn(0)).data().toString();
  EXPECT_TRUE(cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('.')))
      << cell.toStdString();
}

// Clicked, left with Escape, clicked again and typed at once: the second click on the selected
// cell must not open a second editor over the first keys.
TEST_F(NumberEntryTest, TheFirstKeystrokeIntoAGridCellIsKept) {
  QTableView* grid = page_->ZonesGrid();
  const QModelIndex cell = page_->ZonesModel()->index(2, TZonesGridModel::ValueColumn(1));
  const QPoint centre = grid->visualRect(cell).center();
  const int pauses[] = {0, 60, 150};
  double shear = 450;
  for (const int pause : pauses) {
    SCOPED_TRACE(pause);
    shear += 10;
    const QString typed = QString::number(shear);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    for (const QChar key : typed) {
      QTest::keyClicks(QApplication::focusWidget(), QString(key));
      QTest::qWait(pause);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    VZ_WAIT_EQ(Area().Zones(1).DesignShearLoad(), shear);
    // Past the double-click time nothing opens behind the user's back.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(Area().Zones(1).DesignShearLoad(), shear);
  }
  // A click on the selected cell still opens its editor once the double-click time is over.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
  VZ_WAIT_TRUE(QApplication::focusWidget() != grid);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("500"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  VZ_WAIT_EQ(Area().Zones(1).DesignShearLoad(), 500.0);
}

// A value beyond the editor's limit is set to the limit, and the status bar and the cell's
// tooltip say which limit applied.
TEST_F(NumberEntryTest, AValueBeyondALimitIsToldWhereTheUserLooks) {
  const QString catalogMost = QStringLiteral(
      "Schubfluss Q auf 6000 plf begrenzt, den größten Wert, den der Katalog abdeckt");
  const struct {
    const char* Typed;
    double Plf;
    QString Note;  // empty: nothing to tell
  } cases[] = {{"50000", 6000, catalogMost}, {"450", 450, QString()}, {"6000,4", 6000, QString()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    window_->statusBar()->clearMessage();
    TypeIntoCell(2, 0, QString::fromLatin1(c.Typed));
    VZ_WAIT_EQ(Area().Zones(0).DesignShearLoad(), c.Plf);
    EXPECT_EQ(window_->statusBar()->currentMessage(), c.Note);
    const QModelIndex cell = page_->ZonesModel()->index(2, TZonesGridModel::ValueColumn(0));
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), c.Note);
  }
}

// A zone length that would leave the zone or its neighbour without length is refused with a
// message, and the lengths stay as they were.
TEST_F(NumberEntryTest, AZoneLengthThatEmptiesAZoneIsRefused) {
  ASSERT_GE(Area().ZoneCount(), 2);
  const double first = Area().Zones(0).Length(), second = Area().Zones(1).Length();
  const QString both =
      QString::number(first + second, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
  const struct {
    QString Typed;
    QString Message;
  } cases[] = {
      {both, QStringLiteral(
                 "Zone 1 kann nicht %1 ft lang sein: Zone 2 des Feldes hätte keine Länge mehr.")
                 .arg(both)},
      {QStringLiteral("0"), QStringLiteral("Zone 1 braucht eine Länge größer als 0.")},
      {QStringLiteral("0,004"), QStringLiteral("Zone 1 braucht eine Länge größer als 0.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed.toStdString());
    messages_.clear();
    TypeIntoCell(1, 0, c.Typed);
    VZ_WAIT_EQ(messages_.size(), 1u);
    if (!messages_.empty()) {
      EXPECT_EQ(messages_.front().Text, c.Message);
    }
    EXPECT_EQ(Area().Zones(0).Length(), first);
    EXPECT_EQ(Area().Zones(1).Length(), second);
  }
  // Just short of it, the neighbour keeps 0,01 ft.
  messages_.clear();
  TypeIntoCell(
      1, 0,
      QString::number(first + second - 0.01, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
  VZ_WAIT_TRUE(std::abs(Area().Zones(0).Length() - (first + second - 0.01)) < 1e-9);
  EXPECT_NEAR(Area().Zones(1).Length(), 0.01, 1e-9);
  EXPECT_TRUE(messages_.empty());
}

// The area page's editors say which limit they kept, in the status bar and their tooltip.
TEST_F(NumberEntryTest, AnAreaEditorTellsTheLimitItKept) {
  const struct {
    const char* Editor;
    const char* Typed;
    const char* Limit;  // empty: nothing to tell
  } cases[] = {
      {"AdvEdAreaLength", "5000", "auf 2000,00 ft begrenzt, den größten zulässigen Wert"},
      {"AdvEdAreaLength", "150", ""},
      {"AdvEdSidelapsInc", "0", "auf 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Editor) + " " + c.Typed);
    window_->statusBar()->clearMessage();
    TypeIntoEditor(c.Editor, QString::fromLatin1(c.Typed));
    auto* edit = page_->findChild<TNumEdit*>(QString::fromLatin1(c.Editor));
    const QString limit = QString::fromUtf8(c.Limit);
    if (limit.isEmpty()) {
      EXPECT_TRUE(window_->statusBar()->currentMessage().isEmpty());
      EXPECT_FALSE(edit->toolTip().contains(QStringLiteral("begrenzt")));
      continue;
    }
    VZ_WAIT_TRUE(window_->statusBar()->currentMessage().contains(limit));
    EXPECT_EQ(edit->toolTip(), window_->statusBar()->currentMessage());
    EXPECT_FALSE(edit->toolTip().startsWith(QStringLiteral(" ")));
  }
}

// Numbers follow the language chosen in the options, not the system's locale.
TEST(NumbersAtStart, TakeTheDecimalMarkOfTheLanguage) {
  EnsureApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* Option;
    const char* Mark;
  } cases[] = {{"DE-DE", ","}, {"FR-FR", ","}, {"EN-US", "."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Option);
    const TDecimalSeparatorScope system(c.Mark == std::string(",") ? "." : ",");
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    settings.clear();
    settings.setValue(QStringLiteral("Options/Language"), QString::fromLatin1(c.Option));
    TProgramServices services;
    ASSERT_TRUE(StartServices(services, ProgramDir(), settings, "en", "US").isEmpty());
    EXPECT_EQ(DecimalSeparator(), c.Mark);
    EXPECT_EQ(FormatFixed(12.5L, 2), std::string("12") + c.Mark + "50");
  }
}

}  // namespace
}  // namespace vzdia::test
