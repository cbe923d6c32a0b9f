// Pictures of the zone dialogs with the program's databases and the warehouse example, for a
// look at the layout in every language and unit system:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb tests/ui_tests --gtest_filter='*ZoneDialogsScreenshot*'
//     --gtest_also_run_disabled_tests
// They are written to /tmp/ZoneDialog_<dialog>_<locale>_<units>.png.

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/Localization.h"
#include "model/ProjectFile.h"
#include "ui/FrmChooseSolutionDlg.h"
#include "ui/FrmDeflectionCalcDlg.h"
#include "ui/FrmProductInfo.h"
#include "ui/FrmResultTableDlg.h"

namespace vzdia {
namespace {

void Save(QWidget& dialog, const char* name, const char* locale, bool imperial) {
  dialog.show();
  dialog.adjustSize();
  QTest::qWait(150);
  const QString file = QStringLiteral("/tmp/ZoneDialog_%1_%2_%3.png")
                           .arg(QLatin1String(name), QLatin1String(locale),
                                imperial ? QStringLiteral("imperial") : QStringLiteral("si"));
  EXPECT_TRUE(dialog.grab().save(file)) << file.toStdString();
  dialog.hide();
}

TEST(ZoneDialogsScreenshot, DISABLED_EveryLanguageAndUnitSystem) {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  const std::string dir = VZDIA_PROGRAM_DIR;
  const std::filesystem::path example =
      std::filesystem::path(VZDIA_PROGRAM_DIR).parent_path() / "examples" / "warehouse.dia";
  ASSERT_TRUE(std::filesystem::exists(example)) << example;
  TDataModMain module;
  module.Connect(std::filesystem::path(dir));
  TDataModDesignData data(module);
  TLocalization localization;
  localization.Open(dir + "/db/Locale.db",
                    ReadIniValue(dir + "/db/database.conf", "Locale", "key"));
  auto project = OpenProject(example, module).Project;
  ASSERT_NE(project, nullptr);
  TArea& area = project->Deck().Areas(0);
  OptimizeArea(*project, area, data);
  const TZone& zone = area.Zones(1);
  ASSERT_TRUE(zone.HasSolution());
  area.SetChordArea(4);
  area.SetWindLineLoad(300);
  area.SetSeismicLineLoad(250);

  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization.SetLocaleByName(locale);
    for (bool imperial : {true, false}) {
      TFrmChooseSolutionDlg choose(localization);
      choose.Prepare(zone, project->DesignSettings().SidelapsBySpacing(), imperial);
      Save(choose, "ChooseSolution", locale, imperial);

      TFrmResultTableDlg table(localization, data);
      table.Prepare(*project, zone, imperial);
      table.Generate();
      Save(table, "ResultTable", locale, imperial);

      TFrmDeflectionCalcDlg deflection(localization);
      deflection.Bind(area, imperial);
      Save(deflection, "Deflection", locale, imperial);
      deflection.Unbind();

      TFrmProductInfo info(localization, DatabaseDrawings(module));
      info.Prepare(area, 1, imperial);
      Save(info, "ProductInfo", locale, imperial);
    }
  }
}

}  // namespace
}  // namespace vzdia
