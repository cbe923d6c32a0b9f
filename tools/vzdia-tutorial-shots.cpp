// Pictures of the program's own windows for the tutorial and the user manual: opens the main
// window on the program's databases and an example project in one language and unit system and
// saves the pages and every window the documents talk about as PNG files, so that their pictures
// never go stale.
//
//   vzdia-tutorial-shots PROGRAM_DIR PROJECT.dia LOCALE OUTPUT_DIR [si|imperial]
//
// Writes project.png, settings.png, deck.png, area.png (after optimizing every area) and
// choose-solution.png for the tutorial, and one picture per window named after the window's
// object name (FrmOptionsDlg.png, ...) for the manual. Run it under QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/DataModDesignData.h"
#include "app/NumberRule.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/IniFile.h"
#include "data/Localization.h"
#include "model/DiaProject.h"
#include "graphics/CadReader.h"
#include "report/Report.h"
#include "report/ReportSources.h"
#include "ui/FrameArea.h"
#include "ui/FrmAbout.h"
#include "ui/FrmAreaEdit.h"
#include "ui/FrmCadImportDlg.h"
#include "ui/FrmChooseSolutionDlg.h"
#include "ui/FrmDeflectionCalcDlg.h"
#include "ui/FrmDisclaimer.h"
#include "ui/FrmMain.h"
#include "ui/FrmOnlineUpdate.h"
#include "ui/FrmOptiProgress.h"
#include "ui/FrmOptionsDlg.h"
#include "ui/FrmProductInfo.h"
#include "ui/FrmProjectNotepad.h"
#include "ui/FrmDeckScheduleDlg.h"
#include "ui/FrmReport.h"
#include "ui/FrmResultTableDlg.h"
#include "ui/LocMessageForm.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"

namespace {

void Fail(const QString& message) {
  std::fprintf(stderr, "vzdia-tutorial-shots: %s\n", qPrintable(message));
  std::exit(1);
}

void Save(QWidget& widget, const QDir& dir, const char* name) {
  QTest::qWait(100);
  const QString file = dir.filePath(QString::fromLatin1(name));
  if (!widget.grab().save(file)) Fail(QStringLiteral("cannot write %1").arg(file));
}

// A window of its own at its own size, saved under its object name (the manual's picture list).
void SaveWindow(QWidget& window, const QDir& dir) {
  window.show();
  window.adjustSize();
  const QString name = window.objectName() + QStringLiteral(".png");
  Save(window, dir, name.toLatin1().constData());
  window.hide();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() != 5 && args.size() != 6) {
    std::fprintf(stderr,
                 "usage: vzdia-tutorial-shots PROGRAM_DIR PROJECT.dia LOCALE OUTPUT_DIR "
                 "[si|imperial]\n");
    return 1;
  }
  const std::filesystem::path programDir = args[1].toStdString();
  const QString project = args[2];
  const QString locale = args[3];
  QDir output(args[4]);
  if (!output.mkpath(QStringLiteral("."))) Fail(QStringLiteral("cannot make %1").arg(args[4]));

  QTemporaryDir temp;
  if (!temp.isValid()) Fail(QStringLiteral("no temporary folder"));
  try {
    vzdia::TDataModMain database;
    database.Connect(programDir);
    vzdia::TDataModDesignData data(database);
    vzdia::TLocalization localization;
    localization.Open((programDir / "db/Locale.db").string(),
                      vzdia::ReadIniValue(programDir / "db/database.conf", "Locale", "key"));
    localization.SetLocaleByName(locale.toStdString());
    // The decimal mark of the language, as the program takes it at start.
    vzdia::UseNumbersOfLanguage(locale.toStdString());
    vzdia::TAppOptions options;
    if (args.size() == 6) options.SetImperialUnits(args[5] != QLatin1String("si"));
    const bool imperial = options.ImperialUnits();

    // No question may wait for an answer here: every message box is answered with OK and
    // reported, as it would show in the pictures' place.
    vzdia::SetMessageHook([](const QString& text, vzdia::TMsgDlgType, vzdia::TMsgDlgButtons) {
      std::fprintf(stderr, "vzdia-tutorial-shots: message: %s\n", qPrintable(text));
      return vzdia::ModalResult(vzdia::TMsgDlgBtn::OK);
    });
    vzdia::SetFileDialogHook([](bool, const QString&) { return QString(); });

    vzdia::TMainContext context;
    context.Localization = &localization;
    context.Options = &options;
    context.Data = &data;
    context.Database = &database;
    context.ProgramDir = QString::fromStdString(programDir.string());
    context.Settings = [&temp] {
      return std::make_unique<QSettings>(temp.filePath(QStringLiteral("settings.ini")),
                                         QSettings::IniFormat);
    };
    context.DocumentDir = temp.filePath(QStringLiteral("doc")) + QLatin1Char('/');

    vzdia::TFrmMain window(context);
    window.resize(1024, 700);
    window.Start({project});
    // The status bar would show where the build keeps the example.
    window.statusBar()->hide();
    window.show();
    if (window.Document().Project().Deck().AreaCount() == 0)
      Fail(QStringLiteral("%1 has no areas").arg(project));
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("TntPgCtrlProject"));
    if (pages == nullptr) Fail(QStringLiteral("the main window has no pages"));

    pages->setCurrentIndex(0);
    Save(window, output, "project.png");
    pages->setCurrentIndex(1);
    Save(window, output, "settings.png");
    pages->setCurrentIndex(2);
    Save(window, output, "deck.png");

    window.OptimizeAllCommand();
    QTest::qWait(0);
    vzdia::TFrameArea* area = window.AreaPage(0);
    if (area == nullptr) Fail(QStringLiteral("no page for the first area"));
    pages->setCurrentIndex(3);
    Save(window, output, "area.png");

    const vzdia::TDiaProject& designed = window.Document().Project();
    const vzdia::TArea& first = designed.Deck().Areas(0);
    if (first.ZoneCount() == 0 || !first.Zones(0).HasSolution())
      Fail(QStringLiteral("the first zone has no solution"));
    vzdia::TFrmChooseSolutionDlg choose(localization);
    choose.Prepare(first.Zones(0), designed.DesignSettings().SidelapsBySpacing(),
                   options.ImperialUnits());
    choose.show();
    choose.adjustSize();
    Save(choose, output, "choose-solution.png");
    choose.hide();

    // The manual's pictures: the main window on each page, then every window by itself.
    Save(window, output, "FrmMain.png");
    pages->setCurrentIndex(0);
    Save(window, output, "FrmMain-project.png");
    pages->setCurrentIndex(1);
    Save(window, output, "FrmMain-settings.png");
    pages->setCurrentIndex(2);
    Save(window, output, "FrmMain-deck.png");
    pages->setCurrentIndex(3);
    SaveWindow(choose, output);
    {
      vzdia::TFrmResultTableDlg table(localization, data);
      table.Prepare(designed, first.Zones(0), imperial);
      table.Generate();
      SaveWindow(table, output);
    }
    {
      vzdia::TFrmDeflectionCalcDlg deflection(localization);
      deflection.Bind(window.Document(), 0, imperial);
      SaveWindow(deflection, output);
      deflection.Unbind();
    }
    {
      vzdia::TFrmProductInfo info(localization, vzdia::DatabaseDrawings(database));
      info.Prepare(first, 0, imperial);
      SaveWindow(info, output);
    }
    {
      vzdia::TFrmOptionsDlg dialog(localization, options);
      dialog.Prepare();
      SaveWindow(dialog, output);
    }
    {
      vzdia::TFrmAreaEdit dialog(localization);
      dialog.SetImperial(imperial);
      dialog.SetContainedAllowed(true);
      dialog.Prepare(vzdia::TAreaEditMode::Add);
      SaveWindow(dialog, output);
    }
    {
      vzdia::TCadReaderOptions cadOptions;
      cadOptions.ProgramDir = context.ProgramDir;
      cadOptions.CacheDir = temp.filePath(QStringLiteral("cad"));
      const vzdia::TCadReader reader(cadOptions);
      vzdia::TFrmCadImportDlg dialog(
          vzdia::TPageContext{&window.Document(), &localization, &options, nullptr}, reader);
      dialog.Prepare();
      SaveWindow(dialog, output);
    }
    {
      vzdia::TFrmOptiProgress progress(localization);
      progress.SetZone(0, 1200, 3);
      progress.SetConfigurations(480, 1200);
      SaveWindow(progress, output);
    }
    {
      vzdia::TFrmProjectNotepad notepad(localization, window.Document());
      SaveWindow(notepad, output);
    }
    {
      vzdia::TFrmOnlineUpdate update(localization, options);
      SaveWindow(update, output);
    }
    {
      vzdia::TFrmDisclaimer disclaimer(localization);
      SaveWindow(disclaimer, output);
    }
    {
      vzdia::TFrmAbout about(localization, QUrl(), QUrl());
      SaveWindow(about, output);
    }
    {
      vzdia::TLocMessageForm message(
          localization, localization.GetText("G_Msg_AskSaveProject"),
          vzdia::TMsgDlgType::Confirmation,
          {vzdia::TMsgDlgBtn::Yes, vzdia::TMsgDlgBtn::No, vzdia::TMsgDlgBtn::Cancel});
      SaveWindow(message, output);
    }
    {
      vzdia::TReportOptions reportOptions =
          vzdia::ProgramReportOptions(localization, imperial, true, &database, context.ProgramDir);
      const auto report = vzdia::TReport::Calculation(designed, reportOptions);
      vzdia::TFrmReport preview(*report, &localization);
      preview.resize(900, 700);
      preview.show();
      // The pages are laid out on the window's own thread.
      if (!QTest::qWaitFor([&] { return preview.PagesReady(); }, 120000)) {
        Fail(QStringLiteral("the report preview shows no pages"));
      }
      Save(preview, output, "FrmReport.png");
      preview.hide();
    }
    {
      vzdia::TFrmDeckScheduleDlg schedule(localization);
      schedule.Prepare(designed, vzdia::ProgramReportOptions(localization, imperial, false,
                                                             &database, context.ProgramDir));
      // Wide enough for every column of the table, as the window opens on a desktop.
      schedule.show();
      schedule.resize(1250, 420);
      Save(schedule, output, "FrmDeckScheduleDlg.png");
      schedule.hide();
    }
    window.Document().Undo();  // no question about unsaved changes on the way out
  } catch (const std::exception& e) {
    Fail(QString::fromUtf8(e.what()));
  }
  return 0;
}
