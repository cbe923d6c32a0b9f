// Every page writes through one command form: a change whose use case fails shows the error
// and leaves the project and its undo history as they were. Driven as a user under a German
// language: keys typed into the real editors, items picked in the real lists, the plan's
// Delete key.

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "app/NumberRule.h"
#include "graphics/DeckView.h"
#include "ui/DeckViewWindow.h"
#include "ui/FrameArea.h"
#include "ui/FrmDeflectionCalcDlg.h"
#include "ui/FrmProjectNotepad.h"
#include "ui/NumEdit.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"

namespace vzdia::test {
namespace {

// The error the fault hook throws; each case checks that the shown message contains it.
const QString kFault = QStringLiteral("use case failed on purpose");

// The members in the public sections are used by the case lambdas, which receive the fixture by
// reference.
class PageCommandErrorTest : public MainWindowTest {
 public:
  // For the cases' actions.
  using MainWindowTest::Find;

 protected:
  // German texts, options and number format, so that input such as "2,5" is read with a decimal
  // comma.
  void SetUp() override {
    MainWindowTest::SetUp();
    localization_.SetLocaleByName("DE-DE");
    options_.SetLanguage(QStringLiteral("DE-DE"));
    UseNumbersOfLanguage("DE-DE");
  }
  // Removes the fault hook and returns the number format to EN-US, so later tests start without
  // either.
  void TearDown() override {
    SetPageCommandFault({});
    UseNumbersOfLanguage("EN-US");
    MainWindowTest::TearDown();
  }

 public:
  TFrmMain& Main() { return *window_; }
  TLocalization& Texts() { return localization_; }
  // Bundles document, texts, options and data for PageCommandRunner, which the deflection case
  // hands to its dialog.
  TPageContext PageContextOfTest() { return {&Document(), &localization_, &options_, data_.get()}; }
  TProjectDocument& Document() { return window_->Document(); }
  TDiaProject& Project() { return Document().Project(); }

  // processEvents lets the newly current tab show and lay out before it is typed into.
  void ShowPage(int index) {
    Find<QTabWidget>("TntPgCtrlProject")->setCurrentIndex(index);
    QApplication::processEvents();
  }
  // Looks the widget up under area page 0. It uses EXPECT rather than ASSERT, so a missing widget
  // comes back as null and the caller checks it.
  template <class T>
  T* OnAreaPage(const char* name) {
    T* widget = window_->AreaPage(0)->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Selecting the existing text of spin boxes and line edits makes the typed text replace it;
  // Return then commits it.
  static void TypeInto(QWidget* edit, const char* text) {
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    edit->setFocus();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit)) spin->selectAll();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // activated is emitted by hand because setCurrentIndex alone emits only currentIndexChanged,
  // while a user's pick also emits activated.
  void Choose(QComboBox* combo, int index) {
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEnabled());
    ASSERT_LT(index, combo->count());
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }

 protected:
  // Every pending change in its step, every refresh done.
  void Settle() {
    // The wait lets deferred updates run; CommitPendingChanges then flushes changes the document
    // still holds, so the snapshot and undo counts read afterwards are stable.
    QTest::qWait(20);
    Document().CommitPendingChanges();
  }
};

struct TPageCase {
  const char* Name;
  int Page;                                            // tab of the main window
  // Prepare runs before the baseline is taken, so its changes count as the starting state.
  std::function<void(PageCommandErrorTest&)> Prepare;  // may be empty
  std::function<void(PageCommandErrorTest&)> Act;
};

// Each case acts once with the fault set and must show one error while the project bytes, undo
// count, undo index and modified flag stay as they were. It then acts again without the fault and
// must add exactly one undo step.
TEST_F(PageCommandErrorTest, AFailedChangeIsShownAndLeavesProjectAndUndoHistoryAsTheyWere) {
  using T = PageCommandErrorTest;
  // Sets the deck to concrete-filled with normal-weight fill directly on the model, before the
  // baseline, for the three fill cases.
  const auto concreteFilled = [](T& t) {
    TDeck& deck = t.Project().Deck();
    deck.SetConstruction(dcConcreteFilled);
    deck.SetFillMaterial(fmNormalWeight);
  };
  const TPageCase cases[] = {
      {"project text", 0, {}, [](T& t) { TypeInto(t.Find<QLineEdit>("TntEdCompany"), "Orvel"); }},
      {"report comments",
       0,
       {},
       [](T& t) {
         auto* memo = t.Find<QPlainTextEdit>("TntMemoReportComments");
         memo->setFocus();
         QTest::keyClicks(memo, QStringLiteral("Dach"));
         t.Find<QLineEdit>("TntEdCompany")->setFocus();  // leaving the box stores it
       }},
      {"project date",
       0,
       {},
       [](T& t) {
         auto* date = t.Find<QDateEdit>("DtTmPickerDate");
         date->setFocus();
         // With the year section selected, Up moves the date by one year.
         date->setSelectedSection(QDateTimeEdit::YearSection);
         QTest::keyClick(date, Qt::Key_Up);
         QTest::keyClick(date, Qt::Key_Return);
       }},
      {"project notepad",
       0,
       {},
       [](T& t) {
         t.Main().Action("AcProjectNotepad")->trigger();
         auto* notepad = t.Main().findChild<TFrmProjectNotepad*>();
         ASSERT_NE(notepad, nullptr);
         auto* editor = notepad->findChild<QPlainTextEdit*>();
         ASSERT_NE(editor, nullptr);
         editor->setFocus();
         QTest::keyClicks(editor, QStringLiteral("Notiz"));
         QTest::keyClick(notepad, Qt::Key_Escape);  // closing stores the notes
       }},
      {"design method", 1, {}, [](T& t) { t.Choose(t.Find<QComboBox>("TntCbDesignMethod"), 0); }},
      {"governing loads",
       1,
       {},
       [](T& t) { t.Choose(t.Find<QComboBox>("TntCbRelevantLoads"), 0); }},
      {"sidelap definition",
       1,
       {},
       [](T& t) { t.Choose(t.Find<QComboBox>("TntCbSidelapDef"), 1); }},
      {"state",
       1,
       {},
       [](T& t) {
         auto* states = t.Find<QComboBox>("TntCbState");
         // Chooses whichever of the first two entries is not current, so the pick is always a
         // change.
         t.Choose(states, states->currentIndex() == 0 ? 1 : 0);
       }},
      {"city", 1, {}, [](T& t) { t.Choose(t.Find<QComboBox>("TntCbCity"), 1); }},
      {"safety factor",
       1,
       {},
       [](T& t) { TypeInto(t.Find<TNumEdit>("AdvEdSfStMechWind"), "2,5"); }},
      {"deck construction", 2, {}, [](T& t) { t.Choose(t.Find<QComboBox>("TntCbDeckConstr"), 1); }},
      {"fill material", 2, concreteFilled,
       [](T& t) { t.Choose(t.Find<QComboBox>("TntCbFillMatType"), 0); }},
      {"fill strength", 2, concreteFilled,
       [](T& t) { t.Choose(t.Find<QComboBox>("TntCbFillMatCompStr"), 1); }},
      {"fill thickness", 2, concreteFilled,
       [](T& t) { TypeInto(t.Find<TNumEdit>("AdvEdFillMatThick"), "4,5"); }},
      {"area deleted with the Delete key",
       2,
       {},
       [](T& t) {
         auto* plan = t.Find<TDeckViewWindow>("DeckViewWindow");
         ASSERT_NE(plan, nullptr);
         // Selects area 0 in the plan view so that the Delete key acts on it.
         plan->View().Select(&t.Project().Deck().Areas(0));
         plan->Canvas()->setFocus();
         QTest::keyClick(plan->Canvas(), Qt::Key_Delete);
       }},
      {"deflection dialog",
       3,
       {},
       [](T& t) {
         // A local dialog whose RunCommand comes from the test's page context, so its edit goes
         // through the page command runner; Unbind runs before the dialog is destroyed.
         TFrmDeflectionCalcDlg dialog(t.Texts());
         dialog.RunCommand = PageCommandRunner(t.PageContextOfTest());
         dialog.Bind(t.Document(), 0, false);
         dialog.show();
         TypeInto(dialog.findChild<TNumEdit*>(QStringLiteral("AdvEdWindLoad")), "7,5");
         dialog.Unbind();
       }},
      {"area length",
       3,
       {},
       [](T& t) { TypeInto(t.OnAreaPage<TNumEdit>("AdvEdAreaLength"), "150,5"); }},
      {"zone shear in the grid",
       3,
       {},
       [](T& t) {
         auto* grid = t.OnAreaPage<QTableView>("AdvStrGrZones");
         ASSERT_NE(grid, nullptr);
         grid->setFocus();
         // The first key, 4, opens the cell's editor and is kept; "50" follows, giving 450.
         grid->setCurrentIndex(grid->model()->index(2, 1));
         QTest::keyClick(grid, Qt::Key_4);
         QWidget* editor = QApplication::focusWidget();
         ASSERT_NE(editor, grid);
         QTest::keyClicks(editor, QStringLiteral("50"));
         QTest::keyClick(editor, Qt::Key_Return);
       }},
  };
  Open();
  for (const TPageCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Find<QLineEdit>("TntEdCompany")->setFocus();  // no editor of the last case is open
    ShowPage(c.Page);
    if (c.Prepare) c.Prepare(*this);
    Settle();
    // The baseline: project bytes, number of undo steps, position in the stack and modified flag.
    const std::vector<std::uint8_t> before = Document().Snapshot();
    const int steps = Document().UndoStack()->count();
    const int undoAt = Document().UndoStack()->index();
    const bool modified = Document().IsModified();
    messages_.clear();

    // While set, the hook throws for every page command.
    SetPageCommandFault([] { throw std::runtime_error(kFault.toStdString()); });
    c.Act(*this);
    VZ_WAIT_EQ(messages_.size(), std::size_t{1});
    // The hook is cleared before settling, so CommitPendingChanges runs without the fault.
    SetPageCommandFault({});
    Settle();
    ASSERT_FALSE(messages_.empty());
    EXPECT_TRUE(messages_.front().Text.contains(kFault)) << messages_.front().Text.toStdString();
    EXPECT_EQ(messages_.front().Type, TMsgDlgType::Error);
    EXPECT_TRUE(Document().Snapshot() == before) << "the project changed";
    EXPECT_EQ(Document().UndoStack()->count(), steps);
    EXPECT_EQ(Document().UndoStack()->index(), undoAt);
    EXPECT_EQ(Document().IsModified(), modified);

    // The same action without the fault reaches the model: one new step.
    messages_.clear();
    // The same action without the fault must change the project and add exactly one undo step.
    c.Act(*this);
    Settle();
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(Document().Snapshot() == before) << "the action changed nothing";
    EXPECT_EQ(Document().UndoStack()->count(), steps + 1);

    // A new window with a new project for the next case.
    window_.reset();
    Open();
  }
}

}  // namespace
}  // namespace vzdia::test
