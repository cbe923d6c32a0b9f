// The zone dialogs with the program's databases and the warehouse example in every language
// and unit system: no caption, button or shown value is cut. With VZDIA_SCREENSHOT_DIR set the
// dialogs are also written there as ZoneDialog_<dialog>_<locale>_<units>.png, for a look:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb VZDIA_SCREENSHOT_DIR=/tmp
//     tests/ui_tests --gtest_filter='ZoneDialogsLayout*'

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTableWidget>
#include <QTextBoundaryFinder>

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
#include "ui/GuiApplication.h"
#include "ui/ProjectDocument.h"

namespace vzdia {
namespace {

// Shows the dialog at its own size and checks that every visible caption, button and value
// has the room its text needs; writes the picture when asked to. A dialog that shows no button
// with a text fails: it is not shown as it should be, and its texts would go unchecked.
void Check(QWidget& dialog, const char* name, const char* locale, bool imperial) {
  dialog.show();
  dialog.adjustSize();
  QTest::qWait(50);
  const std::string where = std::string(name) + " " + locale + (imperial ? " imperial" : " SI");
  ASSERT_TRUE(dialog.isVisible()) << where;
  int buttons = 0;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_GE(label->width(), label->minimumSizeHint().width())
        << where << ": " << label->text().toStdString();
  }
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    ++buttons;
    EXPECT_GE(button->width(), button->sizeHint().width())
        << where << ": " << button->text().toStdString();
  }
  for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
    if (!edit->isVisible() || edit->text().isEmpty()) continue;
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width() - 4)
        << where << ": " << edit->objectName().toStdString() << " " << edit->text().toStdString();
  }
  EXPECT_GT(buttons, 0) << where << ": no button shown";
  // A header wraps between its words, never inside a unit ("[N/" over "mm]").
  for (QTableWidget* table : dialog.findChildren<QTableWidget*>()) {
    for (int c = 0; c < table->columnCount(); ++c) {
      const QTableWidgetItem* item = table->horizontalHeaderItem(c);
      const QString header = item != nullptr ? item->text() : QString();
      QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, header);
      for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        const qsizetype open = header.lastIndexOf(u'[', at - 1);
        EXPECT_FALSE(open >= 0 && header.indexOf(u']', open) >= at)
            << where << ": a line may break inside the unit of " << header.toStdString();
      }
    }
  }
  if (const QByteArray dir = qgetenv("VZDIA_SCREENSHOT_DIR"); !dir.isEmpty()) {
    const QString file =
        QStringLiteral("%1/ZoneDialog_%2_%3_%4.png")
            .arg(QString::fromLocal8Bit(dir), QLatin1String(name), QLatin1String(locale),
                 imperial ? QStringLiteral("imperial") : QStringLiteral("si"));
    EXPECT_TRUE(dialog.grab().save(file)) << file.toStdString();
  }
  dialog.hide();
}

TEST(ZoneDialogsLayout, NothingIsCutInAnyLanguageOrUnitSystem) {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new vzdia::TGuiApplication(argc, argv);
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
  // The deflection dialog follows the document of the project.
  TProjectDocument document(data.Catalog());
  TDiaProject* shown = project.get();
  document.Replace(std::move(project), QString());

  for (const char* locale : {"EN-US", "DE-DE", "FR-FR"}) {
    localization.SetLocaleByName(locale);
    for (bool imperial : {true, false}) {
      TFrmChooseSolutionDlg choose(localization);
      choose.Prepare(zone, shown->DesignSettings().SidelapsBySpacing(), imperial);
      Check(choose, "ChooseSolution", locale, imperial);

      TFrmResultTableDlg table(localization, data);
      table.Prepare(*shown, zone, imperial);
      table.Generate();
      Check(table, "ResultTable", locale, imperial);

      TFrmDeflectionCalcDlg deflection(localization);
      deflection.Bind(document, 0, imperial);
      Check(deflection, "Deflection", locale, imperial);
      deflection.Unbind();

      TFrmProductInfo info(localization, DatabaseDrawings(module));
      info.Prepare(area, 1, imperial);
      Check(info, "ProductInfo", locale, imperial);
    }
  }
}

}  // namespace
}  // namespace vzdia
