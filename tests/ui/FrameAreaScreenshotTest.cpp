// Pictures of the area page with the program's databases and the warehouse example, for a look
// at the layout in every language and unit system:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb tests/ui_tests --gtest_filter='*AreaPageScreenshot*'
//     --gtest_also_run_disabled_tests
// They are written to /tmp/FrameArea_<locale>_<units>.png.

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/AreaUseCases.h"
#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/Localization.h"
#include "model/ProjectFile.h"
#include "ui/FrameArea.h"
#include "ui/FrmOptiProgress.h"

namespace vzdia {
namespace {

// Disabled, so it runs only when asked for. It drives the real area page with the program's
// databases and the example project, saving one picture per locale and unit system and then
// pictures of a few special states.
TEST(AreaPageScreenshot, DISABLED_EveryLanguageAndUnitSystem) {
  // The application is created only if no other test made one. argc and argv are static because
  // QApplication keeps using them for its whole lifetime.
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  const std::string dir = VZDIA_PROGRAM_DIR;
  // The example project is looked up in the examples folder next to the program directory's
  // parent.
  const std::filesystem::path example =
      std::filesystem::path(VZDIA_PROGRAM_DIR).parent_path() / "examples" / "warehouse.dia";
  // Streaming the path makes a failure name the file it looked for.
  ASSERT_TRUE(std::filesystem::exists(example)) << example;
  TDataModMain module;
  module.Connect(std::filesystem::path(dir));
  TDataModDesignData data(module);
  TLocalization localization;
  // The locale database is opened with the key that is read from the database configuration file.
  localization.Open(dir + "/db/Locale.db",
                    ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  TAppOptions options;
  auto project = OpenProject(example, module).Project;
  ASSERT_NE(project, nullptr);
  TArea& area = project->Deck().Areas(0);
  // Area 0 is optimized first. Choosing the second solution, where there is one, shows the page
  // with a choice other than the best.
  OptimizeArea(*project, area, data);
  if (area.Zones(0).OtherSolutions() && area.Zones(0).OtherSolutions()->Count() > 1) {
    ChooseSolution(area.Zones(0), 1);
  }
  TFrameArea frame(data, localization, options, nullptr);
  frame.resize(1016, 640);
  frame.BindArea(project.get(), 0);
  frame.show();
  // Three locales, each with both unit systems, give six pictures.
  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization.SetLocaleByName(locale);
    for (bool imperial : {true, false}) {
      options.SetImperialUnits(imperial);
      // Resizing again and waiting lets the page lay out its new texts before it is grabbed.
      frame.resize(1016, 640);
      QTest::qWait(100);
      const QString file = QStringLiteral("/tmp/FrameArea_%1_%2.png")
                               .arg(QLatin1String(locale),
                                    imperial ? QStringLiteral("imperial") : QStringLiteral("si"));
      EXPECT_TRUE(frame.grab().save(file));
      EXPECT_LE(frame.minimumSizeHint().width(), 1016);  // fits a 1024 pixel window
    }
  }
  // A zone spoiled by hand (light red, red rows) and an area without solutions.
  localization.SetLocaleByName("EN-US");
  options.SetImperialUnits(true);
  TZone& spoiled = area.Zones(2);
  SetRestriction(*project, spoiled, TZoneRow::Sidelaps, true);
  SetRestriction(*project, spoiled, TZoneRow::DeckThickness, true);
  ChooseGauge(*project, spoiled, 22, data);
  EditZoneCell(*project, spoiled, TZoneRow::Sidelaps, 1000, true, data);
  QTest::qWait(100);
  EXPECT_TRUE(frame.grab().save(QStringLiteral("/tmp/FrameArea_spoiled.png")));
  // The popup is grabbed only if one actually opened. It is then closed so it does not cover later
  // pictures.
  frame.findChild<QToolButton*>(QStringLiteral("LMDDockBtnPanelMoments"))->click();
  QTest::qWait(100);
  if (QWidget* popup = QApplication::activePopupWidget()) {
    EXPECT_TRUE(popup->grab().save(QStringLiteral("/tmp/FrameArea_moments.png")));
    popup->close();
  }
  // Area 1 never went through OptimizeArea here.
  frame.BindArea(project.get(), 1);
  QTest::qWait(100);
  EXPECT_TRUE(frame.grab().save(QStringLiteral("/tmp/FrameArea_nosolution.png")));

  // The progress window is filled with fixed numbers, with no run behind it.
  TFrmOptiProgress progress(localization);
  progress.SetZone(1, 4320, 3);
  progress.SetConfigurations(2000, 4320);
  progress.show();
  QTest::qWait(100);
  EXPECT_TRUE(progress.grab().save(QStringLiteral("/tmp/FrmOptiProgress.png")));
  // The frame is left without an area before the function's locals are destroyed.
  frame.BindArea(nullptr);
}

}  // namespace
}  // namespace vzdia
