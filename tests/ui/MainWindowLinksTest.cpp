// Home, Mail, Help and the Info documents open through the system's handler, caught here.

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QUrl>

#include "MainWindowFixture.h"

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
  for (const char* name : {"help_dia_V2_EN.pdf", "help_dia_V2_DE.pdf"}) {
    QFile file(TempPath("doc") + QLatin1Char('/') + QString::fromLatin1(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
  }
  localization_.SetLocaleByName("DE-DE");
  Open();
  Find<QToolButton>("TntSpdBtnHelp")->click();
  ASSERT_EQ(catcher_.Urls.size(), 1u);
  EXPECT_EQ(catcher_.Urls[0].toLocalFile(), TempPath("doc/help_dia_V2_DE.pdf"));

  // The sample contact data of the United States.
  localization_.SetMarkOrgCountry("US");
  Find<QToolButton>("TntSpdBtnMail")->click();
  Find<QToolButton>("TntSpdBtnHome")->click();
  ASSERT_EQ(catcher_.Urls.size(), 3u);
  EXPECT_EQ(catcher_.Urls[1].toString(), QStringLiteral("mailto:info-us@example.com"));
  EXPECT_EQ(catcher_.Urls[2].toString(), QStringLiteral("https://www.example.com/us"));
}

}  // namespace
}  // namespace vzdia::test

#include "MainWindowLinksTest.moc"
