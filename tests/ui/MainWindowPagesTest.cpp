// The Project, Design Settings and Deck pages as a user edits them, and undo and redo of those
// edits across a save.

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include <cmath>

#include "MainWindowFixture.h"
#include "app/OptimizationRun.h"
#include "app/SettingsUseCases.h"
#include "graphics/DeckView.h"
#include "model/AtomicFile.h"
#include "model/ProjectFile.h"
#include "ui/DeckViewWindow.h"
#include "ui/NumEdit.h"

namespace vzdia::test {
namespace {

using PF = TDiaProject::Field;

// Drives the Project, Design Settings and Deck pages as a user does: editors are typed into and
// combo boxes are picked by object name, and the results are read back from the window's project.
// Every test calls Open() first, because the helpers reach the pages through window_.
class MainWindowPagesTest : public MainWindowTest {
 protected:
  // Valid only while window_ exists. A test that resets window_ must call Open() again before
  // using it.
  TDiaProject& Project() { return window_->Document().Project(); }

  // Types a value into a numeric editor and commits it with Return (or by leaving it).
  void TypeNumber(const char* editor, const char* text, bool leaveWithTab = false) {
    // An assertion here returns only from this helper, not from the test. The caller still runs on
    // after a missing or disabled editor, but the failure is recorded with the editor's name.
    auto* edit = Find<TNumEdit>(editor);
    ASSERT_NE(edit, nullptr) << editor;
    ASSERT_TRUE(edit->isEnabled()) << editor;
    edit->setFocus();
    // Selecting all first makes the typed text replace the shown value instead of being inserted
    // into it.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    // Clearing the focus tests the commit on leaving the editor. Return tests the commit on
    // confirming it.
    if (leaveWithTab)
      edit->clearFocus();
    else
      QTest::keyClick(edit, Qt::Key_Return);
  }

  // Picks an item as the user does (the combo box reports it as activated).
  void Choose(const char* combo, int index) {
    auto* box = Find<QComboBox>(combo);
    ASSERT_NE(box, nullptr) << combo;
    ASSERT_TRUE(box->isEnabled()) << combo;
    ASSERT_LT(index, box->count()) << combo;
    box->setCurrentIndex(index);
    // QComboBox emits activated only for user interaction, not for setCurrentIndex. Emitting it
    // here reaches handlers that listen to activated. processEvents then lets queued updates of
    // the pages run before the caller checks the project.
    emit box->activated(index);
    QApplication::processEvents();
  }
};

// Each row is checked after it is committed. For example, "-2" under method 0 is stored as 0.01,
// and "1.5" is stored as 1.0 under methods 0 and 2 but kept as 1.5 under method 1.
TEST_F(MainWindowPagesTest, SafetyFactorsAreLimitedByTheDesignMethod) {
  Open();
  struct TCase {
    int Method;
    const char* Typed;
    double Stored;
  };
  const TCase cases[] = {
      {0, "0", 0.01},  {0, "-2", 0.01},    {0, "1.5", 1.0},   {1, "1.5", 1.5},
      {2, "1.5", 1.0}, {1, "0.005", 0.01}, {1, "2.75", 2.75},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.Method << ", typed " << c.Typed);
    Choose("TntCbDesignMethod", c.Method);
    TypeNumber("AdvEdSfStMechWind", c.Typed);
    // The project's stored factor is compared, not the text typed.
    VZ_WAIT_EQ(Project().DesignSettings().Factor(TSafetyFactor::SSMW), c.Stored);
    // The corrected value is shown back.
    EXPECT_DOUBLE_EQ(Find<TNumEdit>("AdvEdSfStMechWind")->value(), c.Stored);
  }
}

// Method 0's labels start with "Φ ". Choosing method 1 relabels them to "Ω " and replaces even a
// custom 0.33 with the dmASD default.
TEST_F(MainWindowPagesTest, ANewDesignMethodResetsEveryFactorAndRelabelsThem) {
  Open();
  Choose("TntCbDesignMethod", 0);
  // Leaving the editor, rather than pressing Return, commits the value here.
  TypeNumber("AdvEdSfCoWeldOther", "0.33", true);
  VZ_WAIT_EQ(Project().DesignSettings().Factor(TSafetyFactor::SCWO), 0.33);
  auto* buckling = Find<TNumEdit>("AdvEdSfStBuckling");
  // This relies on the editor sitting directly in a QFormLayout on its parent, so the label can be
  // found through labelForField.
  auto* form = qobject_cast<QFormLayout*>(buckling->parentWidget()->layout());
  ASSERT_NE(form, nullptr);
  auto* label = qobject_cast<QLabel*>(form->labelForField(buckling));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("Φ ")));

  Choose("TntCbDesignMethod", 1);
  // Every factor from index 0 to kSafetyFactorCount - 1 is checked, not only the one edited.
  for (int f = 0; f < static_cast<int>(kSafetyFactorCount); ++f) {
    const auto factor = static_cast<TSafetyFactor>(f);
    EXPECT_EQ(Project().DesignSettings().Factor(factor), DefaultSafetyFactor(factor, dmASD))
        << SafetyFactorTag(factor);
  }
  VZ_WAIT_TRUE(label->text().startsWith(QStringLiteral("Ω ")));
  EXPECT_DOUBLE_EQ(Find<TNumEdit>("AdvEdSfCoWeldOther")->value(),
                   DefaultSafetyFactor(TSafetyFactor::SCWO, dmASD));
}

// The model keeps inches and clamps the converted value. In imperial units, 1 in is raised to 2 in
// and 10 in is lowered to 6 in. In metric units, 100 mm is stored as 100/25.4 ≈ 3.937 in, and 20
// mm (0.787 in) is raised to 2 in.
TEST_F(MainWindowPagesTest, FillThicknessIsLimitedAndShownInTheDisplayUnit) {
  struct TCase {
    bool Imperial;
    const char* Typed;
    double StoredInches;
    QString Suffix;
  };
  const TCase cases[] = {
      {true, "1", 2.0, QStringLiteral(" in.")},
      {true, "10", 6.0, QStringLiteral(" in.")},
      {true, "3.25", 3.25, QStringLiteral(" in.")},
      {false, "100", 100 / 25.4, QStringLiteral(" mm")},
      {false, "20", 2.0, QStringLiteral(" mm")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    // The unit option is set before Open() so that each case gets a window formatted in that unit.
    // The window is then reset, ready for the next case.
    options_.SetImperialUnits(c.Imperial);
    Open();
    // Construction 1 with fill type 3 is a combination for which the thickness editor is enabled.
    Choose("TntCbDeckConstr", 1);
    Choose("TntCbFillMatType", 3);
    VZ_WAIT_TRUE(Find<TNumEdit>("AdvEdFillMatThick")->isEnabled());
    EXPECT_EQ(Find<TNumEdit>("AdvEdFillMatThick")->suffix(), c.Suffix);
    TypeNumber("AdvEdFillMatThick", c.Typed);
    // A tolerance is used because the millimetre cases divide by 25.4.
    VZ_WAIT_TRUE(std::abs(Project().Deck().FillThickness() - c.StoredInches) < 1e-9);
    window_.reset();
  }
}

// 2.5 in is 63.5 mm, which is shown as "64 mm". Writing the shown text back would store 64/25.4 ≈
// 2.52 in. Saving first means an unchanged IsModified shows that nothing was written.
TEST_F(MainWindowPagesTest, LeavingAnUntouchedEditorWritesNoRoundedValue) {
  options_.SetImperialUnits(false);
  Open();
  Choose("TntCbDeckConstr", 1);
  Choose("TntCbFillMatType", 3);
  auto* thickness = Find<TNumEdit>("AdvEdFillMatThick");
  VZ_WAIT_TRUE(thickness->isEnabled());
  Project().Deck().SetFillThickness(2.5);
  VZ_WAIT_EQ(thickness->text(), QStringLiteral("64 mm"));  // 63.5 mm shown without decimals
  fileAnswers_.push_back(TempPath("filled.dia"));
  ASSERT_TRUE(window_->SaveAsCommand());

  thickness->setFocus();
  // Moving the focus to another widget is what makes the thickness editor leave without any
  // typing.
  Find<QComboBox>("TntCbFillMatCompStr")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Project().Deck().FillThickness(), 2.5);
  EXPECT_FALSE(window_->Document().IsModified());
}

// After the switch to metric, the text is checked at once without processing events, so the pages
// must be reformatted as soon as the option changes.
TEST_F(MainWindowPagesTest, AChangeOfUnitsReformatsThePages) {
  Open();
  Choose("TntCbDeckConstr", 1);
  Choose("TntCbFillMatType", 3);
  auto* thickness = Find<TNumEdit>("AdvEdFillMatThick");
  auto* jobSize = Find<QComboBox>("TntCbJobSize");
  VZ_WAIT_EQ(thickness->text(), QStringLiteral("2.500 in."));
  EXPECT_TRUE(jobSize->itemText(0).contains(QStringLiteral("sq. ft.")));
  options_.SetImperialUnits(false);
  EXPECT_EQ(thickness->text(), QStringLiteral("64 mm"));
  EXPECT_TRUE(jobSize->itemText(0).contains(QStringLiteral("m²")));
  EXPECT_EQ(Find<QComboBox>("TntCbFillMatCompStr")->currentText(), QStringLiteral("20.7 N/mm²"));
  EXPECT_EQ(Project().Deck().FillThickness(), 2.5);  // only the display changed
}

// Fill type 2 offers two strengths, 3000 and 4000 psi. Fill type 0 offers only 125 psi, disables
// the thickness editor and leaves the stored thickness at 2.5.
TEST_F(MainWindowPagesTest, FillTypeSetsStrengthAndThicknessAndEnablesTheThicknessEditor) {
  Open();
  Choose("TntCbDeckConstr", 1);
  Choose("TntCbFillMatType", 2);
  EXPECT_EQ(Project().Deck().FillStrength(), 3000);
  auto* strength = Find<QComboBox>("TntCbFillMatCompStr");
  VZ_WAIT_EQ(strength->count(), 2);
  EXPECT_EQ(strength->currentText(), QStringLiteral("3000 psi"));
  Choose("TntCbFillMatCompStr", 1);
  EXPECT_EQ(Project().Deck().FillStrength(), 4000);
  // Picking what the deck has changes nothing.
  fileAnswers_.push_back(TempPath("filled.dia"));
  ASSERT_TRUE(window_->SaveAsCommand());
  // Re-picking the current type and construction after the save must leave the strength at 4000
  // and the document unmodified.
  Choose("TntCbFillMatType", 2);
  Choose("TntCbDeckConstr", 1);
  QApplication::processEvents();
  EXPECT_EQ(Project().Deck().FillStrength(), 4000);
  EXPECT_FALSE(window_->Document().IsModified());

  Choose("TntCbFillMatType", 0);
  EXPECT_EQ(Project().Deck().FillStrength(), 125);
  EXPECT_EQ(Project().Deck().FillThickness(), 2.5);
  VZ_WAIT_TRUE(!Find<TNumEdit>("AdvEdFillMatThick")->isEnabled());
  EXPECT_EQ(strength->count(), 1);
  EXPECT_EQ(strength->currentText(), QStringLiteral("125 psi"));
  EXPECT_TRUE(Find<QComboBox>("TntCbFillMatType")
                  ->currentText()
                  .startsWith(localization_.GetText("G_CbItem_Type1Concrete")));

  // Construction 0 disables the fill type box.
  Choose("TntCbDeckConstr", 0);
  VZ_WAIT_TRUE(!Find<QComboBox>("TntCbFillMatType")->isEnabled());
}

// The example file is required to have more than one area, so that "every area" is tested on more
// than one.
TEST_F(MainWindowPagesTest, ConstructionSwitchGivesEveryAreaTheDefaultPanel) {
  Open({QString::fromStdString(ExampleFile("warehouse.dia").string())});
  const int areas = Project().Deck().AreaCount();
  ASSERT_GT(areas, 1);
  Choose("TntCbDeckConstr", 1);
  for (int i = 0; i < areas; ++i) {
    const TArea& area = Project().Deck().Areas(i);
    ASSERT_NE(area.DeckPanel(), nullptr);
    EXPECT_EQ(area.DeckPanel()->ID, 1) << i;
  }
  Choose("TntCbDeckConstr", 0);
  for (int i = 0; i < areas; ++i) EXPECT_EQ(Project().Deck().Areas(i).DeckPanel()->ID, 3) << i;
  // The whole switch is one undo step.
  VZ_WAIT_TRUE(window_->Action("AcUndo")->isEnabled());
  // A single undo restores panel 1 in every area, which shows the switch to construction 0 was
  // recorded as one step.
  window_->Action("AcUndo")->trigger();
  for (int i = 0; i < areas; ++i) EXPECT_EQ(Project().Deck().Areas(i).DeckPanel()->ID, 1) << i;
}

// Where the deck's areas are drawn on the canvas of the Deck page, in pixels.
QRectF DrawnAreas(const TDeckView& view, const TDeck& deck, int canvasHeight) {
  QRectF drawn;
  for (int i = 0; i < deck.AreaCount(); ++i) {
    const TPlanRect r = AreaPlanRect(deck.Areas(i));
    const QPointF lowerLeft = view.PlanToPixel(r.Left, r.Bottom, canvasHeight);
    const QPointF upperRight = view.PlanToPixel(r.Right, r.Top, canvasHeight);
    drawn |= QRectF(lowerLeft, upperRight).normalized();
  }
  return drawn;
}

TEST_F(MainWindowPagesTest, TheDeckPlanFillsAndCentresItselfWhenShownAndWhenZoomedToFit) {
  Open({QString::fromStdString(ExampleFile("warehouse.dia").string())});
  const TDeck& deck = Project().Deck();
  ASSERT_GT(deck.AreaCount(), 1);
  auto* pages = Find<QTabWidget>("TntPgCtrlProject");
  auto* layout = Find<QWidget>("FrameDeckLayout");
  auto* viewWindow = Find<TDeckViewWindow>("DeckViewWindow");
  auto* canvas = Find<QWidget>("DeckView");
  ASSERT_TRUE(pages != nullptr && layout != nullptr && viewWindow != nullptr && canvas != nullptr);
  // The Deck page is the tab whose widget contains FrameDeckLayout, so the check does not depend
  // on the tab order.
  int deckPage = -1;
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->widget(i)->isAncestorOf(layout)) deckPage = i;
  }
  ASSERT_GE(deckPage, 0);

  const auto expectFilledAndCentred = [&](const char* when) {
    const QSize client = canvas->size();
    ASSERT_GT(client.width(), 100) << when;
    ASSERT_GT(client.height(), 100) << when;
    const QRectF drawn = DrawnAreas(viewWindow->View(), deck, client.height());
    // Inside the view with a margin, and filling it in one direction.
    EXPECT_GE(drawn.left(), 0) << when;
    EXPECT_GE(drawn.top(), 0) << when;
    EXPECT_LE(drawn.right(), client.width()) << when;
    EXPECT_LE(drawn.bottom(), client.height()) << when;
    // At least one side must reach 80 % of the canvas. The centre must lie within 3 % of the
    // middle: on an 800-pixel-wide canvas, that is 400 ± 24.
    EXPECT_GE(std::max(drawn.width() / client.width(), drawn.height() / client.height()), 0.8)
        << when;
    // Centred both ways.
    EXPECT_NEAR(drawn.center().x(), client.width() / 2.0, client.width() * 0.03) << when;
    EXPECT_NEAR(drawn.center().y(), client.height() / 2.0, client.height() * 0.03) << when;
  };

  pages->setCurrentIndex(deckPage);
  QApplication::processEvents();
  ASSERT_TRUE(canvas->isVisible());
  expectFilledAndCentred("first shown");

  auto* zoomFit = Find<QAction>("AcZoomFit");
  ASSERT_NE(zoomFit, nullptr);
  zoomFit->trigger();
  QApplication::processEvents();
  expectFilledAndCentred("zoomed to fit");

  // After zooming in and fitting again the plan is back as it was.
  Find<QAction>("AcZoomIn")->trigger();
  Find<QAction>("AcZoomIn")->trigger();
  zoomFit->trigger();
  QApplication::processEvents();
  expectFilledAndCentred("zoomed in and fitted again");

  // A larger window: fitting uses the view's new size.
  window_->resize(window_->width() + 300, window_->height() + 100);
  QApplication::processEvents();
  zoomFit->trigger();
  QApplication::processEvents();
  expectFilledAndCentred("fitted in a larger window");
}

TEST_F(MainWindowPagesTest, SidelapDefinitionResetDiscardsTheSolutionsOfEveryZone) {
  Open();
  // Give the zones solutions, as an optimization run would.
  TArea& area = Project().Deck().Areas(0);
  // A design shear load of 400 on each zone lets OptimizeArea produce solutions. Saving afterwards
  // makes the optimized project the unmodified state.
  for (int z = 0; z < area.ZoneCount(); ++z) area.Zones(z).SetDesignShearLoad(400);
  OptimizeArea(Project(), area, *data_);
  int solved = 0;
  for (int z = 0; z < area.ZoneCount(); ++z) solved += area.Zones(z).HasSolution() ? 1 : 0;
  ASSERT_GT(solved, 0);
  fileAnswers_.push_back(TempPath("optimized.dia"));
  ASSERT_TRUE(window_->SaveAsCommand());

  Choose("TntCbSidelapDef", 0);  // the definition the project has: nothing changes
  QApplication::processEvents();
  EXPECT_FALSE(window_->Document().IsModified());
  EXPECT_TRUE(Project().Deck().Areas(0).Zones(0).HasSolution());

  // Changing the sidelap definition discards every zone's solution in the area.
  Choose("TntCbSidelapDef", 1);
  EXPECT_FALSE(Project().DesignSettings().SidelapsBySpacing());
  for (int z = 0; z < Project().Deck().Areas(0).ZoneCount(); ++z)
    EXPECT_FALSE(Project().Deck().Areas(0).Zones(z).HasSolution()) << z;

  // Undo brings the solutions back exactly as they were saved.
  VZ_WAIT_TRUE(window_->Action("AcUndo")->isEnabled());
  window_->Action("AcUndo")->trigger();
  EXPECT_FALSE(window_->Document().IsModified());
  // The document's snapshot equals the saved file byte for byte, so the undo restored the
  // solutions exactly.
  EXPECT_EQ(window_->Document().Snapshot(), ReadWholeFile(TempPath("optimized.dia").toStdString()));
  EXPECT_EQ(Find<QComboBox>("TntCbSidelapDef")->currentIndex(), 0);
}

TEST_F(MainWindowPagesTest, UndoAndRedoAcrossASave) {
  Open();
  auto* company = Find<QLineEdit>("TntEdCompany");
  auto type = [&](const char* text) {
    company->setFocus();
    company->selectAll();
    QTest::keyClicks(company, QString::fromLatin1(text));
    QTest::keyClick(company, Qt::Key_Tab);  // leaving the editor commits it
    VZ_WAIT_EQ(Project().Text(PF::Company), std::string(text));
  };
  QAction* undo = window_->Action("AcUndo");
  QAction* redo = window_->Action("AcRedo");
  QAction* save = window_->Action("AcSave");
  EXPECT_FALSE(undo->isEnabled());

  type("Alpha");
  fileAnswers_.push_back(TempPath("alpha.dia"));
  ASSERT_TRUE(window_->SaveCommand());
  type("Beta");
  VZ_WAIT_TRUE(save->isEnabled());

  struct TStep {
    QAction* Action;
    const char* Company;
    bool Modified;
  };
  // Undo from Beta reaches the saved "Alpha" (unmodified) and then the empty start (modified).
  // Redo walks back again. The Save action is enabled exactly when the document is modified.
  const TStep steps[] = {
      {undo, "Alpha", false}, {undo, "", true}, {redo, "Alpha", false}, {redo, "Beta", true}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Company);
    VZ_WAIT_TRUE(step.Action->isEnabled());
    step.Action->trigger();
    EXPECT_EQ(Project().Text(PF::Company), step.Company);
    EXPECT_EQ(company->text(), QString::fromLatin1(step.Company));
    EXPECT_EQ(window_->Document().IsModified(), step.Modified);
    EXPECT_EQ(save->isEnabled(), step.Modified);
  }
  EXPECT_FALSE(redo->isEnabled());

  // The keyboard works the same way.
  QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Project().Text(PF::Company), "Alpha");
  QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(Project().Text(PF::Company), "Beta");

  // A new project starts a new history.
  Answer(TMsgDlgBtn::No);
  ASSERT_TRUE(window_->NewProjectCommand());
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(MainWindowPagesTest, CostLocationFollowsStateAndCity) {
  Open();
  auto* state = Find<QComboBox>("TntCbState");
  ASSERT_GT(state->count(), 1);
  // Index 1 is used when NY is first, otherwise index 0, so the chosen state is never NY.
  const int other = state->findText(QStringLiteral("NY")) == 0 ? 1 : 0;
  const std::string chosen = state->itemText(other).toStdString();
  Choose("TntCbState", other);
  EXPECT_EQ(Project().DesignSettings().State(), chosen);
  auto* city = Find<QComboBox>("TntCbCity");
  VZ_WAIT_TRUE(city->count() > 0);
  EXPECT_EQ(city->currentIndex(), 0);
  const std::vector<std::string> cities = data_->GetCities(chosen);
  ASSERT_FALSE(cities.empty());
  // Choosing a state selects its first city. The zip code and city are compared with that city's
  // entry as ParseCityItem splits it.
  const TCostLocation first = ParseCityItem(cities.front());
  EXPECT_EQ(Project().DesignSettings().ZipCode(), first.Zip);
  EXPECT_EQ(Project().DesignSettings().City(), first.City);
  ASSERT_GT(city->count(), 1);
  Choose("TntCbCity", city->count() - 1);
  EXPECT_EQ(Project().DesignSettings().ZipCode(), ParseCityItem(cities.back()).Zip);
  // Picking the same state again keeps the chosen city.
  Choose("TntCbState", other);
  EXPECT_EQ(Project().DesignSettings().ZipCode(), ParseCityItem(cities.back()).Zip);
}

}  // namespace
}  // namespace vzdia::test
