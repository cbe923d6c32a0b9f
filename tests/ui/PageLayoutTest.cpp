// The pages of the main window with the program's databases and the examples, in every
// language and unit system: each page fits the window of 1024 x 756 pixels without squeezing a
// control below the size its text needs. With VZDIA_SCREENSHOT_DIR set, pictures of the pages
// (and of the area page's other states) are written there for a person to look at:
//   VZDIA_SCREENSHOT_DIR=/tmp xvfb-run -a env QT_QPA_PLATFORM=xcb tests/ui_tests
//     --gtest_filter='*PageLayout*'

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "app/AreaUseCases.h"
#include "app/OptimizationRun.h"
#include "ui/FrameArea.h"
#include "ui/FrmOptiProgress.h"

namespace vzdia::test {
namespace {

// Writes a picture when pictures are asked for.
void Picture(QWidget& widget, const QString& name) {
  const QString dir = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  EXPECT_TRUE(widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
      << name.toStdString();
}

// Every control with a text on the page gets at least the width its text needs; a page that
// shows no such control at all fails too.
void ExpectNothingSqueezed(QWidget& page, const QString& where) {
  EXPECT_TRUE(page.isVisible()) << where.toStdString();
  EXPECT_LE(page.minimumSizeHint().width(), page.width()) << where.toStdString();
  int checked = 0;
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&page)) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap() || label->pixmap().isNull() == false) continue;
      text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (qobject_cast<QToolButton*>(w)) continue;  // icons
      text = button->text();
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    ++checked;
    EXPECT_GE(w->width(), w->minimumSizeHint().width())
        << where.toStdString() << ": " << w->objectName().toStdString() << " \""
        << text.toStdString() << "\"";
  }
  EXPECT_GT(checked, 0) << where.toStdString() << ": no control with a text shown";
}

TEST_F(MainWindowTest, PageLayoutEveryPageFitsInEveryLanguageAndUnitSystem) {
  for (const char* example : {"office-floor.dia", "warehouse.dia"}) {
    for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
      for (bool imperial : {true, false}) {
        options_.SetImperialUnits(imperial);
        localization_.SetLocaleByName(locale);
        Open({QString::fromStdString(ExampleFile(example).string())});
        EXPECT_LE(window_->minimumSizeHint().width(), 1024) << example << " " << locale;
        EXPECT_LE(window_->minimumSizeHint().height(), 756) << example << " " << locale;
        auto* pages = Find<QTabWidget>("TntPgCtrlProject");
        for (int page = 0; page < pages->count(); ++page) {
          if (!pages->isTabVisible(page)) continue;
          pages->setCurrentIndex(page);
          QApplication::processEvents();
          const QString name =
              QStringLiteral("vzdia-%1-%2-%3-%4")
                  .arg(QString::fromLatin1(example).section(QLatin1Char('.'), 0, 0))
                  .arg(page)
                  .arg(QString::fromLatin1(locale),
                       imperial ? QStringLiteral("US") : QStringLiteral("SI"));
          ExpectNothingSqueezed(*pages->currentWidget(), name);
          Picture(*window_, name);
        }
        window_.reset();
      }
    }
  }
}

// The area page's other looks: another solution chosen, a zone spoiled by hand (light red, red
// rows), the panel moments drop-down, an area without solutions, the progress window.
TEST_F(MainWindowTest, PageLayoutAreaPageStatesFit) {
  Open({QString::fromStdString(ExampleFile("warehouse.dia").string())});
  TDiaProject& project = window_->Document().Project();
  TArea& area = project.Deck().Areas(0);
  OptimizeArea(project, area, *data_);
  ASSERT_NE(area.Zones(0).OtherSolutions(), nullptr);
  ASSERT_GT(area.Zones(0).OtherSolutions()->Count(), 1);
  ChooseSolution(area.Zones(0), 1);
  TZone& spoiled = area.Zones(area.ZoneCount() - 1);
  SetRestriction(project, spoiled, TZoneRow::Sidelaps, true);
  SetRestriction(project, spoiled, TZoneRow::DeckThickness, true);
  ChooseGauge(project, spoiled, 22, *data_);
  EditZoneCell(project, spoiled, TZoneRow::Sidelaps, 1000, true, *data_);
  auto* pages = Find<QTabWidget>("TntPgCtrlProject");
  TFrameArea* page = window_->AreaPage(0);
  ASSERT_NE(page, nullptr);
  pages->setCurrentIndex(3);
  QApplication::processEvents();
  ExpectNothingSqueezed(*page, QStringLiteral("optimized area"));
  Picture(*page, QStringLiteral("FrameArea_spoiled"));
  page->findChild<QToolButton*>(QStringLiteral("LMDDockBtnPanelMoments"))->click();
  QApplication::processEvents();
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "the panel moments drop-down did not open";
  Picture(*popup, QStringLiteral("FrameArea_moments"));
  popup->close();
  ASSERT_GT(project.Deck().AreaCount(), 1);
  ASSERT_FALSE(project.Deck().Areas(1).Zones(0).HasSolution());
  pages->setCurrentIndex(4);
  QApplication::processEvents();
  ExpectNothingSqueezed(*pages->currentWidget(), QStringLiteral("area without solutions"));
  Picture(*pages->currentWidget(), QStringLiteral("FrameArea_nosolution"));
}

// The progress window in every language: the zone's label, named by area and number, is never
// cut, however long the zone's count of configurations.
TEST_F(MainWindowTest, PageLayoutProgressWindowFitsInEveryLanguage) {
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization_.SetLocaleByName(locale);
    TFrmOptiProgress progress(localization_);
    progress.SetRun({0, 4}, {3, 5});
    progress.show();
    QApplication::processEvents();
    const QSize opened = progress.size();
    for (long long configurations : {4320LL, 1234567LL}) {
      progress.SetZone(4, 4, configurations);
      progress.SetConfigurations(configurations / 2, configurations);
      QApplication::processEvents();
      const QString name = QStringLiteral("FrmOptiProgress-%1-%2")
                               .arg(QString::fromLatin1(locale))
                               .arg(configurations);
      ExpectNothingSqueezed(progress, name);
      EXPECT_TRUE(progress.ProgressLabel()->text().contains(QStringLiteral(" E, Zone 5 (")))
          << progress.ProgressLabel()->text().toStdString();
      EXPECT_EQ(progress.size(), opened) << name.toStdString();  // no jumping window
      Picture(progress, name);
    }
  }
}

}  // namespace
}  // namespace vzdia::test
