// A value typed beyond an editor's limit is kept at the limit and the user is told which limit
// applied: in the editor's tooltip, and in the status bar of the main window. German language,
// SI units, keys typed into the real editors.

#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/NumberRule.h"
#include "model/Area.h"
#include "model/Deck.h"
#include "ui/FrmDeflectionCalcDlg.h"
#include "ui/FrmOptionsDlg.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"

namespace vzdia::test {
namespace {

class LimitNotesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    localization_.SetLocaleByName("DE-DE");
    options_.SetLanguage(QStringLiteral("DE-DE"));
    options_.SetImperialUnits(false);
    UseNumbersOfLanguage("DE-DE");
  }
  void TearDown() override {
    UseNumbersOfLanguage("EN-US");
    MainWindowTest::TearDown();
  }

  // Typed and committed with Return, or by leaving the editor with Tab (in a dialog, Return
  // is also its OK).
  static void TypeInto(TNumEdit* edit, const char* text, bool tab = false) {
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    QTest::keyClick(edit, tab ? Qt::Key_Tab : Qt::Key_Return);
  }
  // The German note of G_Msg_LimitMost / G_Msg_LimitLeast for the limit as shown.
  static QString Most(const char* limit) {
    return QStringLiteral("auf %1 begrenzt, den größten zulässigen Wert")
        .arg(QString::fromUtf8(limit));
  }
  static QString Least(const char* limit) {
    return QStringLiteral("auf %1 begrenzt, den kleinsten zulässigen Wert")
        .arg(QString::fromUtf8(limit));
  }
};

TEST_F(LimitNotesTest, DeckAndSettingsPagesKeepTheLimitAndTellItInTheStatusBarAndTooltip) {
  Open();
  TDiaProject& project = window_->Document().Project();
  project.Deck().SetConstruction(dcConcreteFilled);
  project.Deck().SetFillMaterial(fmNormalWeight);
  const struct {
    const char* Editor;
    int Page;
    const char* Typed;
    QString Note;
    std::function<double()> Stored;
    double Limit;
  } cases[] = {
      {"AdvEdFillMatThick", 2, "200", Most("152 mm"),
       [&] { return project.Deck().FillThickness(); }, 6.0},
      {"AdvEdFillMatThick", 2, "10", Least("51 mm"), [&] { return project.Deck().FillThickness(); },
       2.0},
      {"AdvEdSfStMechWind", 1, "0", Least("0,01"),
       [&] { return project.DesignSettings().Factor(TSafetyFactor::SSMW); }, 0.01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Editor);
    SCOPED_TRACE(c.Typed);
    Find<QTabWidget>("TntPgCtrlProject")->setCurrentIndex(c.Page);
    QApplication::processEvents();
    auto* editor = Find<TNumEdit>(c.Editor);
    TypeInto(editor, c.Typed);
    VZ_WAIT_EQ(c.Stored(), c.Limit);
    EXPECT_TRUE(editor->toolTip().endsWith(c.Note)) << editor->toolTip().toStdString();
    EXPECT_EQ(window_->statusBar()->currentMessage(), editor->toolTip());
  }
  // A value within the limits clears the note.
  auto* thickness = Find<TNumEdit>("AdvEdFillMatThick");
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentIndex(2);
  TypeInto(thickness, "100");
  VZ_WAIT_EQ(project.Deck().FillThickness(), 100 / 25.4);
  EXPECT_FALSE(thickness->toolTip().contains(QStringLiteral("begrenzt")));
}

TEST_F(LimitNotesTest, OptionsGridResolutionKeepsItsLimitsAndSaysSo) {
  TFrmOptionsDlg dialog(localization_, options_);
  dialog.Prepare();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* resolution = dialog.findChild<TNumEdit*>(QStringLiteral("AdvEdGridResolution"));
  const struct {
    const char* Typed;
    QString Note;
    double Inches;
  } cases[] = {{"0", Least("0,03 m"), 0.03 / 0.0254}, {"5000", Most("609,60 m"), 24000.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    TypeInto(resolution, c.Typed, true);
    EXPECT_TRUE(resolution->toolTip().endsWith(c.Note)) << resolution->toolTip().toStdString();
    EXPECT_NEAR(dialog.Choice().GridRes, c.Inches, 1e-6);
  }
  TypeInto(resolution, "2,5", true);
  EXPECT_FALSE(resolution->toolTip().contains(QStringLiteral("begrenzt")));
  EXPECT_NEAR(dialog.Choice().GridRes, 2.5 / 0.0254, 1e-6);
}

TEST_F(LimitNotesTest, DeflectionInputsKeepTheirLimitsAndSaySo) {
  Open();
  TFrmDeflectionCalcDlg dialog(localization_);
  dialog.Bind(window_->Document(), 0, false);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const TArea& area = window_->Document().Project().Deck().Areas(0);
  auto* seismic = dialog.findChild<TNumEdit*>(QStringLiteral("AdvEdSeismicLoad"));
  TypeInto(seismic, "2000");
  // 100000 plf in N/mm, as the editor shows it with 1 decimal.
  EXPECT_NEAR(area.SeismicLineLoad(), 1459.4 * 304.8 / 4.4482216152605, 0.05);
  EXPECT_TRUE(seismic->toolTip().endsWith(Most("1459,4 N/mm"))) << seismic->toolTip().toStdString();
  auto* angle = dialog.findChild<TNumEdit*>(QStringLiteral("AdvEdAngleArea"));
  TypeInto(angle, "70000");
  EXPECT_NEAR(area.ChordArea(), 100.0, 1e-9);
  EXPECT_TRUE(angle->toolTip().endsWith(Most("64516,0 mm²"))) << angle->toolTip().toStdString();
  dialog.Unbind();
}

}  // namespace
}  // namespace vzdia::test
