// Numbers in the decimal separator of the program's language. With no language chosen the
// language is the system's: under a German and a French locale `vzdia show`, the report and the
// windows write "," and the windows' editors accept "," as well as "."; English chosen under
// the same locale writes "."; the project file keeps its binary numbers.
//
// The windows' part runs in this process with "," set as the separator, and again in a child
// process of this test program under each locale, where the separator must come from the
// locale itself.

#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "data/UnitConv.h"
#include "ui/FrameArea.h"
#include "ui/FrameDeckLayout.h"
#include "ui/NumEdit.h"
#include "ui/ZonesGridModel.h"

namespace vzdia::test {
namespace {

constexpr const char* kChildLocale = "VZDIA_SEPARATOR_CHILD";
const char* const kLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

QString RunUnderLocale(const QString& program, const QStringList& arguments, const char* locale,
                       int* exitCode = nullptr) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
  env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QString::fromLatin1(kChildLocale), QString::fromLatin1(locale));
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
  if (exitCode) *exitCode = process.exitCode();
  return QString::fromUtf8(process.readAll());
}

QString Example(const char* name) {
  return QString::fromStdString(ExampleFile(name).string());
}

TEST(DecimalSeparator, CommandLineAndReportFollowTheSystemLocale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString vzdia = QStringLiteral(VZDIA_CLI_BINARY);
  for (const char* locale : kLocales) {
    const QString shown =
        RunUnderLocale(vzdia, {QStringLiteral("show"), Example("warehouse.dia")}, locale);
    EXPECT_TRUE(shown.contains(QStringLiteral("160,00 ft"))) << locale << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("160.00"))) << locale;
    const QString english = RunUnderLocale(vzdia,
                                           {QStringLiteral("--lang"), QStringLiteral("EN-US"),
                                            QStringLiteral("show"), Example("warehouse.dia")},
                                           locale);
    EXPECT_TRUE(english.contains(QStringLiteral("160.00 ft"))) << locale << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("160,00"))) << locale;

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    int status = -1;
    RunUnderLocale(vzdia,
                   {QStringLiteral("report"), QStringLiteral("--short"), QStringLiteral("-o"), pdf,
                    Example("warehouse.dia")},
                   locale, &status);
    ASSERT_EQ(status, 0) << locale;
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(report.contains(QStringLiteral("160,00 ft"))) << locale;
    EXPECT_TRUE(report.contains(QStringLiteral("0,250 in."))) << locale;
    EXPECT_FALSE(report.contains(QStringLiteral("0.250 in."))) << locale;
  }
}

TEST(DecimalSeparator, WindowsFollowTheSystemLocale) {
  if (qEnvironmentVariableIsSet(kChildLocale)) return;  // the child runs the window test only
  EnsureApplication();
  for (const char* locale : kLocales) {
    int status = -1;
    const QString output = RunUnderLocale(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=DecimalSeparatorWindows.*")}, locale, &status);
    EXPECT_EQ(status, 0) << locale << "\n" << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
  }
}

class DecimalSeparatorWindows : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    saved_ = DecimalSeparator();
    // In a child under a locale, the separator is the locale's; here it is set.
    if (!qEnvironmentVariableIsSet(kChildLocale)) SetDecimalSeparator(",");
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    SetDecimalSeparator(saved_);
  }
  // Types into a numeric editor and leaves it with Return.
  void Type(QWidget* page, const char* name, const QString& text) {
    auto* edit = page->findChild<TNumEdit*>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  std::string saved_;
};

TEST_F(DecimalSeparatorWindows, EditorsShowAndAcceptTheUsersSeparator) {
  ASSERT_EQ(DecimalSeparator(), ",");
  Open({Example("warehouse.dia")});
  TDiaProject& project = window_->Document().Project();
  TFrameArea* page = window_->AreaPage(0);
  ASSERT_NE(page, nullptr);
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(page->parentWidget());

  auto* length = page->findChild<TNumEdit*>(QStringLiteral("AdvEdAreaLength"));
  EXPECT_EQ(length->text(), QStringLiteral("160,00 ft"));
  Type(page, "AdvEdAreaLength", QStringLiteral("123,5"));
  VZ_WAIT_EQ(project.Deck().Areas(0).Length(), 123.5);
  EXPECT_EQ(length->text(), QStringLiteral("123,50 ft"));
  Type(page, "AdvEdAreaLength", QStringLiteral("99.25"));
  VZ_WAIT_EQ(project.Deck().Areas(0).Length(), 99.25);
  EXPECT_EQ(length->text(), QStringLiteral("99,25 ft"));
  EXPECT_TRUE(page->findChild<QLineEdit*>(QStringLiteral("AdvEdPanelMoments"))
                  ->text()
                  .contains(QStringLiteral("0,341")));

  // The zones grid: the cell shows "," and its editor takes ",".
  TZonesGridModel* model = page->ZonesModel();
  const QModelIndex cell = model->index(1, TZonesGridModel::ValueColumn(0));
  EXPECT_TRUE(cell.data().toString().contains(QLatin1Char(',')))
      << cell.data().toString().toStdString();
  QTableView* grid = page->ZonesGrid();
  grid->setFocus();
  grid->setCurrentIndex(cell);
  QTest::keyClick(grid, Qt::Key_2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, grid);
  QTest::keyClicks(editor, QStringLiteral("0,5"));
  QTest::keyClick(editor, Qt::Key_Return);
  VZ_WAIT_EQ(project.Deck().Areas(0).Zones(0).Length(), 20.5);

  // A factor of the design settings page.
  QWidget* settings = Find<QWidget>("TntTbShtSettings");
  Find<QTabWidget>("TntPgCtrlProject")->setCurrentWidget(settings);
  Type(settings, "AdvEdSfStMechWind", QStringLiteral("0,55"));
  VZ_WAIT_EQ(project.DesignSettings().Factor(TSafetyFactor::SSMW), 0.55);
  EXPECT_EQ(settings->findChild<TNumEdit*>(QStringLiteral("AdvEdSfStMechWind"))->text(),
            QStringLiteral("0,55"));

  // The deck layout's information bar.
  EXPECT_EQ(PointerText(1206, -1, true), QStringLiteral("X: 100,50 ft / Y: 0,00 ft"));
}

}  // namespace
}  // namespace vzdia::test
