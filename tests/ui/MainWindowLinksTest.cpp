// Home, Mail, Help and the Info documents open through the system's handler, caught here.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "MainWindowFixture.h"
#include "ui/FrmReport.h"

namespace vzdia::test {

// Receives the addresses the window hands to the system.
class TUrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> Urls;

 public slots:
  void Open(const QUrl& url) { Urls.push_back(url); }
};

namespace {

class MainWindowLinksTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const char* scheme : {"file", "mailto", "https", "http"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher_, "Open");
  }
  void TearDown() override {
    for (const char* scheme : {"file", "mailto", "https", "http"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    MainWindowTest::TearDown();
  }
  TUrlCatcher catcher_;
};

TEST_F(MainWindowLinksTest, HelpOpensTheDocumentOfTheLocaleAndHomeAndMailTheContactData) {
  QDir().mkpath(TempPath("doc"));
  for (const char* name :
       {"help_dia_V2_EN.pdf", "help_dia_V2_DE.pdf", "Tutorial_DE.pdf", "Verification_DE.pdf"}) {
    QFile file(TempPath("doc") + QLatin1Char('/') + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
  }
  localization_.SetLocaleByName("DE-DE");
  Open();
  Find<QToolButton>("TntSpdBtnHelp")->click();
  ASSERT_EQ(catcher_.Urls.size(), 1u);
  EXPECT_EQ(catcher_.Urls[0].toLocalFile(), TempPath("doc/help_dia_V2_DE.pdf"));
  // Help > Tutorial.
  ASSERT_TRUE(Find<QAction>("AcTutorial")->isEnabled());
  Find<QAction>("AcTutorial")->trigger();
  ASSERT_EQ(catcher_.Urls.size(), 2u);
  EXPECT_EQ(catcher_.Urls[1].toLocalFile(), TempPath("doc/Tutorial_DE.pdf"));
  // Help > Verification.
  ASSERT_TRUE(Find<QAction>("AcVerification")->isEnabled());
  Find<QAction>("AcVerification")->trigger();
  ASSERT_EQ(catcher_.Urls.size(), 3u);
  EXPECT_EQ(catcher_.Urls[2].toLocalFile(), TempPath("doc/Verification_DE.pdf"));
  catcher_.Urls.clear();

  // The sample contact data of the United States.
  localization_.SetMarkOrgCountry("US");
  Find<QToolButton>("TntSpdBtnMail")->click();
  Find<QToolButton>("TntSpdBtnHome")->click();
  ASSERT_EQ(catcher_.Urls.size(), 2u);
  EXPECT_EQ(catcher_.Urls[0].toString(), QStringLiteral("mailto:info-us@example.com"));
  EXPECT_EQ(catcher_.Urls[1].toString(), QStringLiteral("https://www.example.com/us"));
}

// The Report menu's Bill of Materials and the Info menu's Inspection Worksheet and Fastener
// Selection Guide are generated, not opened from the documents folder: each shows its preview.
TEST_F(MainWindowLinksTest, GeneratedDocumentsOpenTheirPreview) {
  Open();
  for (const char* name : {"AcBOM", "AcShowInspectionWorksheet", "AcShowFastenerSelection"}) {
    SCOPED_TRACE(name);
    auto* action = Find<QAction>(name);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    ASSERT_TRUE(action->isEnabled());
    QString shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* preview = qobject_cast<TFrmReport*>(QApplication::activeModalWidget())) {
        shown = preview->objectName();
        preview->reject();
      }
    });
    action->trigger();
    EXPECT_EQ(shown, QStringLiteral("FrmReport"));
  }
  EXPECT_TRUE(catcher_.Urls.empty());
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace vzdia::test

#include "MainWindowLinksTest.moc"
