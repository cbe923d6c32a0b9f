#include "ui/FrmReport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QWidget>

#include "data/LocDialogs.h"
#include "data/LocalizationManager.h"
#include "engine/Exceptions.h"
#include "ui/LocMessageForm.h"

namespace vzdia {

std::function<QString(QWidget*, const QString&)> TFrmReport::SaveFileNameHook;

namespace {

QString Text(const TLocalizationManager* localization, const char* key, const char* english) {
  if (localization == nullptr) return QString::fromUtf8(english);
  const QString text = localization->GetText(key);
  return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// Editors write their value into the model when they lose the focus.
void CommitFocusedEditor() {
  if (QWidget* focused = QApplication::focusWidget()) {
    focused->clearFocus();
    QCoreApplication::processEvents();
  }
}

}  // namespace

TFrmReport::TFrmReport(const TReport& report, const TLocalizationManager* localization,
                       QWidget* parent)
    : QPrintPreviewDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      report_(report),
      localization_(localization) {
  setObjectName(QStringLiteral("FrmReport"));
  setWindowTitle(report.Title().isEmpty()
                     ? report.Creator()
                     : report.Creator() + QStringLiteral(" - ") + report.Title());
  printer()->setPageLayout(TReport::PageLayout());
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
    try {
      report_.Print(*printer);
    } catch (const Exception& e) {
      if (localization_ != nullptr) {
        LocMessageDlg(*localization_, QString::fromStdString(e.Message()), TMsgDlgType::Error, 0,
                      {TMsgDlgBtn::OK});
      }
    }
  });
  if (auto* toolbar = findChild<QToolBar*>()) {
    // The report's layout is fixed: no orientation or page setup.
    for (QAction* action : toolbar->actions()) {
      const QString name = action->text();
      if (name.contains(QStringLiteral("Portrait")) || name.contains(QStringLiteral("Landscape")) ||
          name.contains(QStringLiteral("Page setup"))) {
        action->setVisible(false);
      }
    }
    exportAction_ =
        toolbar->addAction(Text(localization_, "G_ResTableDlg_Btn_ExportPDF", "Export PDF..."));
    exportAction_->setObjectName(QStringLiteral("AcExportPdf"));
    connect(exportAction_, &QAction::triggered, this, [this] { ExportPdf(); });
  }
  resize(980, 720);
}

bool TFrmReport::ExportPdf() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString proposed = QDir(folder).filePath(report_.ProposedFileName());
  const QString path = SaveFileNameHook
                           ? SaveFileNameHook(this, proposed)
                           : QFileDialog::getSaveFileName(this, exportAction_->text(), proposed,
                                                          QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return false;
  try {
    report_.WritePdf(path);
    return true;
  } catch (const Exception& e) {
    if (localization_ != nullptr) {
      LocMessageDlg(*localization_, QString::fromStdString(e.Message()), TMsgDlgType::Error, 0,
                    {TMsgDlgBtn::OK});
    }
    return false;
  }
}

void ShowProjectReport(QWidget* parent, const TDiaProject& project, const TReportOptions& options,
                       const TLocalizationManager* localization) {
  CommitFocusedEditor();
  const auto report = TReport::Calculation(project, options);
  TFrmReport window(*report, localization, parent);
  window.exec();
}

void ShowTableReport(QWidget* parent, const TDiaProject& project, const TZone& zone,
                     const TDiaTableGenerator& generator, const TReportOptions& options,
                     const TLocalizationManager* localization) {
  CommitFocusedEditor();
  const auto report = TReport::LoadTable(project, zone, generator, options);
  TFrmReport window(*report, localization, parent);
  window.exec();
}

}  // namespace vzdia
