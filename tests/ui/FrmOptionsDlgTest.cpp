/*
 * Tests the options dialog against the program's locale database, with English (USA) chosen. The
 * fixture opens the database, registers a counter as an observer of the options, then prepares and
 * shows the dialog. Prepare loads the widgets from the options and OK writes them back, so tests
 * call Prepare again to see what was stored. Widgets are found by object name and driven with
 * simulated clicks and keys.
 */
#include "ui/FrmOptionsDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "data/AppOptions.h"
#include "data/UnitConv.h"
#include "data/IniFile.h"
#include "data/Localization.h"

namespace vzdia {
namespace {

// Counts option change notifications; a save through OK should give one and Cancel none.
struct TCounter {
  int Notifications = 0;
  void OnChange(TBxObservedObject*) { ++Notifications; }
};

// With the program's locale database, English (USA) chosen.
class FrmOptionsDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureApplication(); }

  void SetUp() override {
    // The database is opened with the key stored in database.conf under Locale.
    localization_.Open((test::ProgramDir() / "db/Locale.db").string(),
                       ReadIniValue(test::ProgramDir() / "db/database.conf", "Locale", "key"));
    localization_.SetLocaleByName("EN-US");
    options_.SetLanguage(QStringLiteral("EN-US"));
    // TearDown removes the observer, so options_, destroyed after counter_, keeps no observer
    // bound to it.
    options_.AddObserver(&counter_, BindObserverEvent<&TCounter::OnChange>(&counter_));
    dialog_.Prepare();
    dialog_.show();
    // Waiting until the dialog is exposed lets the simulated keys and clicks reach its widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  }
  void TearDown() override { options_.RemoveObservers(&counter_); }

  template <class T>
  T* Find(const char* name) {
    T* widget = dialog_.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void TypeResolution(const QString& text) {
    auto* edit = Find<QDoubleSpinBox>("AdvEdGridResolution");
    edit->setFocus();
    // Selecting all first makes the typed text replace the value instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void ClickOk() { QTest::mouseClick(Find<QPushButton>("TntBtnOk"), Qt::LeftButton); }

  TLocalization localization_;
  TAppOptions options_;
  TCounter counter_;
  TFrmOptionsDlg dialog_{localization_, options_};
};

// Turning the proxy off disables the fields but keeps their texts, and OK stores them with
// UseProxy false in a single notification.
TEST_F(FrmOptionsDlgTest, ProxyFieldsAreDisabledWithoutProxyButTheirTextsAreStored) {
  auto* useProxy = Find<QCheckBox>("TntChkBoxUseProxy");
  EXPECT_FALSE(useProxy->isChecked());
  EXPECT_FALSE(Find<QLineEdit>("TntEdProxyServer")->isEnabled());
  useProxy->click();
  for (const char* name : {"TntEdProxyServer", "TntEdProxyUser", "TntEdProxyPassword",
                           "TntLbProxyServer", "TntLbUserName", "TntLbPassword"})
    EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
  QTest::keyClicks(Find<QLineEdit>("TntEdProxyServer"), QStringLiteral("proxy.corp:3128"));
  QTest::keyClicks(Find<QLineEdit>("TntEdProxyUser"), QStringLiteral("alice"));
  QTest::keyClicks(Find<QLineEdit>("TntEdProxyPassword"), QStringLiteral("s3cret"));
  EXPECT_EQ(Find<QLineEdit>("TntEdProxyPassword")->echoMode(), QLineEdit::Password);
  useProxy->click();
  for (const char* name :
       {"TntEdProxyServer", "TntEdProxyUser", "TntEdProxyPassword", "TntLbPassword"})
    EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
  EXPECT_EQ(Find<QLineEdit>("TntEdProxyUser")->text(), u"alice");
  ClickOk();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_FALSE(options_.UseProxy());
  EXPECT_EQ(options_.ProxyAddress(), u"proxy.corp:3128");
  EXPECT_EQ(options_.ProxyUser(), u"alice");
  EXPECT_EQ(options_.ProxyPassword(), u"s3cret");
  EXPECT_EQ(counter_.Notifications, 1);
}

// 10 ft is stored as 120 inches. In SI, 120 in shows as 3.048 m rounded to 3.05, and typing 3 m
// stores 3 / 0.0254 = 118.11 in.
TEST_F(FrmOptionsDlgTest, GridResolutionIsTypedInFeetOrMetresAndStoredInInches) {
  auto* edit = Find<QDoubleSpinBox>("AdvEdGridResolution");
  EXPECT_EQ(edit->suffix(), u" ft");
  EXPECT_DOUBLE_EQ(edit->value(), 10.0);
  TypeResolution(QStringLiteral("10"));
  ClickOk();
  EXPECT_DOUBLE_EQ(options_.GridRes(), 120.0);

  dialog_.Prepare();
  Find<QRadioButton>("TntRdBtnSIUnits")->click();
  EXPECT_EQ(edit->suffix(), u" m");
  EXPECT_DOUBLE_EQ(edit->value(), 3.05);
  TypeResolution(QStringLiteral("3"));
  ClickOk();
  EXPECT_FALSE(options_.ImperialUnits());
  EXPECT_NEAR(options_.GridRes(), 118.11, 0.005);

  // Opened and closed again without a change: the resolution is not rounded.
  options_.SetGridRes(120.0);
  dialog_.Prepare();
  EXPECT_DOUBLE_EQ(edit->value(), 3.05);
  ClickOk();
  EXPECT_DOUBLE_EQ(options_.GridRes(), 120.0);
}

// The reports' paper: the language's country's unless A4 or Letter is chosen; the choice is
// stored and shown again.
TEST_F(FrmOptionsDlgTest, ReportPaperIsChosenAndShownAgain) {
  auto* paper = Find<QComboBox>("TntCbPaper");
  ASSERT_EQ(paper->count(), 3);
  EXPECT_EQ(paper->currentIndex(), 0);
  EXPECT_EQ(paper->currentText(), u"By the language's country");
  // Index 0 stores an empty string, which means paper by the language's country.
  for (const auto& [index, stored] : {std::pair{1, "A4"}, std::pair{2, "Letter"}, std::pair{0, ""}}) {
    paper->setFocus();
    // The user opens the list and picks the entry with the keyboard.
    while (paper->currentIndex() < index) QTest::keyClick(paper, Qt::Key_Down);
    while (paper->currentIndex() > index) QTest::keyClick(paper, Qt::Key_Up);
    ClickOk();
    EXPECT_EQ(options_.Paper(), QString::fromLatin1(stored));
    dialog_.Prepare();
    EXPECT_EQ(paper->currentIndex(), index);
  }
}

// The resolution editor takes the user's decimal separator and "." alike (a German or French
// system's spin box read "2.5" as 25).
TEST_F(FrmOptionsDlgTest, GridResolutionTakesTheUsersSeparatorAndAPoint) {
  // The separator is a process-wide setting, so the old one is saved and set back at the end.
  const std::string saved = DecimalSeparator();
  SetDecimalSeparator(",");
  const struct {
    const char* typed;
    double inches;
  } cases[] = {{"2,5", 30.0}, {"2.5", 30.0}, {"12", 144.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog_.Prepare();
    TypeResolution(QString::fromLatin1(c.typed));
    ClickOk();
    EXPECT_DOUBLE_EQ(options_.GridRes(), c.inches);
  }
  dialog_.Prepare();
  // The reopened editor shows the last value with the comma and two decimals.
  EXPECT_EQ(Find<QDoubleSpinBox>("AdvEdGridResolution")->text(), u"12,00 ft");
  SetDecimalSeparator(saved);
}

// A new language is only stored: the localization stays EN-US and the caption is unchanged after
// Prepare.
TEST_F(FrmOptionsDlgTest, AnotherLanguageIsStoredButTheCaptionsStayUntilTheNextStart) {
  auto* languages = Find<QListWidget>("HTMLBLanguage");
  ASSERT_EQ(languages->count(), localization_.LocaleCount());
  EXPECT_EQ(languages->currentRow(), localization_.FindLocaleByName("EN-US"));
  EXPECT_FALSE(languages->item(0)->icon().isNull());
  const QString caption = dialog_.windowTitle();
  const int german = localization_.FindLocaleByName("DE-DE");
  ASSERT_GE(german, 0);
  languages->setCurrentRow(german);
  ClickOk();
  EXPECT_EQ(options_.Language(), u"DE-DE");
  EXPECT_EQ(localization_.GetLocaleInfo(TLocalizationManager::liLocaleName), "EN-US");
  dialog_.Prepare();
  EXPECT_EQ(dialog_.windowTitle(), caption);
  EXPECT_EQ(languages->currentRow(), german);
}

TEST_F(FrmOptionsDlgTest, CancelChangesNothing) {
  // Both clicks toggle options that start true; Cancel must discard them and send no notification.
  Find<QCheckBox>("TntChkBoxSnapToGrid")->click();
  Find<QRadioButton>("TntRdBtnSIUnits")->click();
  QTest::mouseClick(Find<QPushButton>("TntBtnCancel"), Qt::LeftButton);
  EXPECT_TRUE(options_.SnapToGrid());
  EXPECT_TRUE(options_.ImperialUnits());
  EXPECT_EQ(counter_.Notifications, 0);
}

}  // namespace
}  // namespace vzdia
