// The report preview as the user sees it: its pages, the toolbar without page setup, and the
// Export PDF button writing the proposed file.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include "../report/ReportFixtures.h"
#include "ui/FrmReport.h"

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
      new QApplication(argc, argv);
    }
  }
  void TearDown() override { TFrmReport::SaveFileNameHook = nullptr; }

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
  QApplication::processEvents();
  preview->updatePreview();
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
  QApplication::processEvents();
  window.findChild<QPrintPreviewWidget*>()->updatePreview();
  QApplication::processEvents();
  EXPECT_LE(window.minimumSizeHint().width(), 1024);
  EXPECT_LE(window.minimumSizeHint().height(), 756);
  const QString pictures = qEnvironmentVariable("VZDIA_SCREENSHOT_DIR");
  if (!pictures.isEmpty()) {
    EXPECT_TRUE(window.grab().save(pictures + QStringLiteral("/report-preview.png")));
  }
}

}  // namespace
}  // namespace vzdia
