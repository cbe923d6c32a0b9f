// Hidden: writes pictures of the main window's pages in every language and unit system to
// /tmp/vzdia-main-<page>-<locale>-<units>.png for a person to look at.

#include <QTabWidget>

#include "MainWindowFixture.h"

namespace vzdia::test {
namespace {

TEST_F(MainWindowTest, DISABLED_Screenshots) {
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    for (bool imperial : {true, false}) {
      options_.SetImperialUnits(imperial);
      localization_.SetLocaleByName(locale);
      Open({QString::fromStdString(ExampleFile("office-floor.dia").string())});
      auto* pages = Find<QTabWidget>("TntPgCtrlProject");
      for (int page = 0; page < 4; ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        window_->grab().save(QStringLiteral("/tmp/vzdia-main-%1-%2-%3.png")
                                 .arg(page)
                                 .arg(QString::fromLatin1(locale),
                                      imperial ? QStringLiteral("US") : QStringLiteral("SI")));
      }
      window_.reset();
    }
  }
}

}  // namespace
}  // namespace vzdia::test
