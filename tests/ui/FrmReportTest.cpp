// The report preview as the user sees it: its pages, the toolbar without page setup, and the
// Export PDF button writing the proposed file.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "../app/AppFixtures.h"
#include "../report/ReportFixtures.h"
#include "app/OptimizationRun.h"
#include "app/ProjectUseCases.h"
#include "engine/Exceptions.h"
#include "ui/FrmReport.h"
#include "ui/GuiApplication.h"
#include "ui/Prompts.h"

namespace vzdia {
namespace {

using testing::TReportCatalog;
using testing::TwoAreaProject;

class FrmReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "ui_tests";
      static char* argv[] = {name, nullptr};
      new vzdia::TGuiApplication(argc, argv);
    }
  }
  void TearDown() override {
    TFrmReport::SaveFileNameHook = nullptr;
    TFrmReport::LayOutHook = nullptr;
  }

  TReportCatalog c_;
};

TEST_F(FrmReportTest, PreviewShowsThePagesAndExportsThePdf) {
  const auto project = TwoAreaProject(c_);
  TReportOptions options;
  options.LongReport = true;
  const auto report = TReport::Calculation(*project, options);
  TFrmReport window(*report, nullptr);
  window.show();
  auto* preview = window.findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.PagesReady(); }, 60000));
  EXPECT_GT(preview->pageCount(), 3);
  EXPECT_FALSE(window.isMaximized());

  auto* toolbar = window.findChild<QToolBar*>();
  ASSERT_NE(toolbar, nullptr);
  for (QAction* action : toolbar->actions()) {
    EXPECT_FALSE(action->isVisible() && action->text().contains(QStringLiteral("Page setup")));
  }
  auto* exportAction = window.findChild<QAction*>(QStringLiteral("AcExportPdf"));
  ASSERT_NE(exportAction, nullptr);
  ASSERT_TRUE(exportAction->isVisible());

  QTemporaryDir dir;
  QString proposed;
  TFrmReport::SaveFileNameHook = [&](QWidget*, const QString& name) {
    proposed = name;
    return dir.filePath(QStringLiteral("out.pdf"));
  };
  exportAction->trigger();
  EXPECT_TRUE(proposed.endsWith(QStringLiteral("/A B C.pdf"))) << proposed.toStdString();
  QFile pdf(dir.filePath(QStringLiteral("out.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");

  // Cancelled: nothing written.
  TFrmReport::SaveFileNameHook = [](QWidget*, const QString&) { return QString(); };
  EXPECT_FALSE(window.ExportPdf());
}

// Each export writes under its own extension whatever the name typed ends in; the file of the
// name typed (here a project) is left alone, and a file under the name with the extension
// added is replaced only after asking.
TEST_F(FrmReportTest, ExportsAddTheirExtensionToANameWithAnother) {
  const auto project = TwoAreaProject(c_);
  const auto report = TReport::Calculation(*project, TReportOptions{});
  TFrmReport window(*report, nullptr);
  window.AddExport(QStringLiteral("AcExportCsv"), QStringLiteral("Export CSV..."),
                   QStringLiteral("csv"), [](const QString& path) {
                     QFile file(path);
                     if (!file.open(QIODevice::WriteOnly)) throw Exception("cannot write");
                     file.write("A;1\n");
                   });
  const struct {
    const char* action;
    const char* typed;
    const char* written;
    const char* starts;
  } cases[] = {
      {"AcExportPdf", "roof", "roof.pdf", "%PDF-"},
      {"AcExportPdf", "roof.dia", "roof.dia.pdf", "%PDF-"},
      {"AcExportPdf", "roof.PDF", "roof.PDF", "%PDF-"},
      {"AcExportCsv", "rows.xlsx", "rows.xlsx.csv", "A;1"},
      {"AcExportCsv", "rows.csv", "rows.csv", "A;1"},
  };
  QTemporaryDir dir;
  const QByteArray kept = "SDF a project the user keeps";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = dir.filePath(QString::fromLatin1(c.typed));
    const QString written = dir.filePath(QString::fromLatin1(c.written));
    if (typed != written) {
      QFile file(typed);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(kept);
    }
    TFrmReport::SaveFileNameHook = [&](QWidget*, const QString&) { return typed; };
    EXPECT_TRUE(window.Export(QString::fromLatin1(c.action)));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(c.starts));
    if (typed != written) {
      QFile other(typed);
      ASSERT_TRUE(other.open(QIODevice::ReadOnly));
      EXPECT_EQ(other.readAll(), kept);
    }
  }

  // roof.dia.pdf exists from above: the user is asked, and No keeps it.
  const QString existing = dir.filePath(QStringLiteral("roof.dia.pdf"));
  ASSERT_TRUE(QFile::resize(existing, 3));
  std::vector<QString> questions;
  const TMessageHook previous =
      SetMessageHook([&](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        questions.push_back(text);
        return ModalResult(TMsgDlgBtn::No);
      });
  TFrmReport::SaveFileNameHook = [&](QWidget*, const QString&) {
    return dir.filePath(QStringLiteral("roof.dia"));
  };
  EXPECT_FALSE(window.ExportPdf());
  SetMessageHook(previous);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(QFileInfo(existing).size(), 3);
}

// The Report menu's Bill of Materials: the preview offers XLSX and CSV beside PDF, each
// proposed under the project's name and written with the bill's rows.
TEST_F(FrmReportTest, BillOfMaterialsExportsXlsxAndCsv) {
  testing::TFakeCatalog catalog;
  auto project = NewProject(catalog, true, 0);
  project->SetText(TDiaProject::Field::ProjectTitle, "Depot");
  TArea& area = project->Deck().Areas(0);
  for (int i = 0; i < area.ZoneCount(); ++i) area.Zones(i).SetDesignShearLoad(400);
  OptimizeArea(*project, area, catalog);
  QTemporaryDir dir;
  QStringList proposed;
  TFrmReport::SaveFileNameHook = [&](QWidget*, const QString& name) {
    proposed << name;
    return dir.filePath(QFileInfo(name).fileName());
  };
  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<TFrmReport*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    ran = true;
    for (const char* name : {"AcExportPdf", "AcExportXlsx", "AcExportCsv"}) {
      auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
      ASSERT_NE(action, nullptr) << name;
      EXPECT_TRUE(action->isVisible()) << name;
      EXPECT_TRUE(window->Export(QString::fromLatin1(name))) << name;
    }
    window->reject();
  });
  TReportOptions options;
  ShowBillOfMaterials(nullptr, *project, catalog, options, nullptr);
  EXPECT_TRUE(ran);
  EXPECT_EQ(proposed.size(), 3);
  for (const char* file : {"Depot.pdf", "Depot.xlsx", "Depot.csv"}) {
    EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(file)))) << file;
  }
  QFile csv(dir.filePath(QStringLiteral("Depot.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(csv.readAll());
  for (int zone = 1; zone <= area.ZoneCount(); ++zone) {
    EXPECT_TRUE(text.contains(QStringLiteral("\nA,%1,").arg(zone))) << text.toStdString();
  }
}

}  // namespace
}  // namespace vzdia

namespace vzdia {
namespace {

// The preview of a long report fits the program's window of 1024 x 756 pixels; with
// VZDIA_SCREENSHOT_DIR set, a picture of it is written there for a look.
TEST_F(FrmReportTest, PreviewFitsTheProgramWindow) {
  const auto project = TwoAreaProject(c_);
  TReportOptions options;
  options.LongReport = true;
  const auto report = TReport::Calculation(*project, options);
  TFrmReport window(*report, nullptr);
  window.resize(1024, 756);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.PagesReady(); }, 60000));
  QApplication::processEvents();
  EXPECT_LE(window.minimumSizeHint().width(), 1024);
  EXPECT_LE(window.minimumSizeHint().height(), 756);
  const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
  if (!pictures.isEmpty()) {
    EXPECT_TRUE(window.grab().save(pictures + QStringLiteral("/report-preview.png")));
  }
}

// Sets the flag when it goes.
struct TRelease {
  std::atomic<bool>& Flag;
  ~TRelease() { Flag = true; }
};

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
 public:
  int Paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

// A long report is laid out on the window's own thread: the window opens at once and keeps
// painting while the layout runs, Export PDF waits for the pages, and then the preview shows
// the pages the report prints.
TEST_F(FrmReportTest, PreviewKeepsPaintingWhileTheReportIsLaidOut) {
  const auto project = TwoAreaProject(c_);
  TReportOptions options;
  options.LongReport = true;
  const auto report = TReport::Calculation(*project, options);
  QTemporaryDir dir;
  int printed = 0;
  {
    QPdfWriter writer(dir.filePath(QStringLiteral("printed.pdf")));
    printed = report->Print(writer);
  }
  ASSERT_GT(printed, 3);

  std::atomic<bool> release{false};
  std::atomic<bool> layingOut{false};
  TFrmReport::LayOutHook = [&] {
    layingOut = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  TFrmReport window(*report, nullptr);
  // Released before the window ends, however the test ends.
  const TRelease guard{release};
  window.resize(900, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* preview = window.findChild<QPrintPreviewWidget*>();
  ASSERT_NE(preview, nullptr);
  TPaintCounter counter;
  preview->installEventFilter(&counter);
  ASSERT_TRUE(QTest::qWaitFor([&] { return layingOut.load(); }, 10000));

  // Held on its thread: the window is painted, says it prepares the report and exports nothing.
  for (int i = 0; i < 3; ++i) {
    preview->update();
    QTest::qWait(50);
  }
  EXPECT_GT(counter.Paints, 0);
  EXPECT_FALSE(window.PagesReady());
  EXPECT_EQ(preview->pageCount(), 1);
  auto* exportAction = window.findChild<QAction*>(QStringLiteral("AcExportPdf"));
  ASSERT_NE(exportAction, nullptr);
  EXPECT_FALSE(exportAction->isEnabled());

  release = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.PagesReady(); }, 60000));
  EXPECT_TRUE(exportAction->isEnabled());
  EXPECT_EQ(preview->pageCount(), printed);
}

// Closing the window while the report is still laid out waits for the layout and ends cleanly.
TEST_F(FrmReportTest, ClosingWhileTheReportIsLaidOut) {
  const auto project = TwoAreaProject(c_);
  TReportOptions options;
  options.LongReport = true;
  const auto report = TReport::Calculation(*project, options);
  std::atomic<bool> release{false};
  std::atomic<bool> layingOut{false};
  TFrmReport::LayOutHook = [&] {
    layingOut = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  // Lets the layout go on a moment after it started, while the window is being closed.
  std::thread releaser([&] {
    for (int i = 0; i < 2000 && !layingOut; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release = true;
  });
  bool closed = false;
  {
    TFrmReport window(*report, nullptr);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return layingOut.load(); }, 10000));
    window.reject();
    closed = !window.isVisible();
  }
  releaser.join();
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace vzdia
