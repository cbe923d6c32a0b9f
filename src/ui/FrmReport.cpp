/*
 * A print preview dialog over a TReport whose pages are laid out on a thread of its own. The
 * constructor starts that thread and posts the layout to a context object living on it. The result
 * comes back through a queued call to OnPagesLaidOut, which enables the export and refreshes the
 * preview. Until then preview painting draws a placeholder. All other painting and writing goes
 * through OnPagesThread, which blocks the GUI thread until the work has run on the pages' thread.
 * SaveAs serves Export PDF and every export added by AddExport, and Export finds an export by its
 * object name. The Show functions build a report and open the window modally.
 */
#include "ui/FrmReport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QWidget>

#include <exception>

#include "app/BillOfMaterials.h"
#include "app/FastenerGuide.h"
#include "app/InspectionWorksheet.h"
#include "data/LocDialogs.h"
#include "data/LocalizationManager.h"
#include "engine/Exceptions.h"
#include "ui/LocMessageForm.h"
#include "ui/Prompts.h"

namespace vzdia {

// Both hooks are empty unless set, and then the normal dialog and layout are used.
std::function<QString(QWidget*, const QString&)> TFrmReport::SaveFileNameHook;
std::function<void()> TFrmReport::LayOutHook;

namespace {

// Falls back to the English text when there is no localization or the key has no text.
QString Text(const TLocalizationManager* localization, const char* key, const char* english) {
  if (localization == nullptr) return QString::fromUtf8(english);
  const QString text = localization->GetText(key);
  return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// Editors write their value into the model when they lose the focus.
void CommitFocusedEditor() {
  if (QWidget* focused = QApplication::focusWidget()) {
    focused->clearFocus();
    // Processing events lets the editor's focus-out handling write its value before the report
    // reads the project.
    QCoreApplication::processEvents();
  }
}

}  // namespace

TFrmReport::TFrmReport(const TReport& report, const TLocalizationManager* localization,
                       QWidget* parent)
    : QPrintPreviewDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      report_(report),
      localization_(localization),
      pagesContext_(new QObject) {
  setObjectName(QStringLiteral("FrmReport"));
  // The title is "Creator - Title", or the creator alone when the title is empty.
  setWindowTitle(report.Title().isEmpty()
                     ? report.Creator()
                     : report.Creator() + QStringLiteral(" - ") + report.Title());
  printer()->setPageLayout(report.Layout());
  pagesThread_.setObjectName(QStringLiteral("ReportPages"));
  // The context has no parent, so it can be moved to the thread; the destructor deletes it by hand
  // once the thread has stopped.
  pagesContext_->moveToThread(&pagesThread_);
  pagesThread_.start();
  // The context lives on the pages' thread, so this runs there. pages_ is set on that thread and
  // later read only through OnPagesThread.
  QMetaObject::invokeMethod(pagesContext_, [this] {
    QString error;
    try {
      if (LayOutHook) LayOutHook();
      pages_ = report_.LayOutPages();
    } catch (const Exception& e) {
      error = QString::fromStdString(e.Message());
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    // An empty error means success. The answer is queued back to the dialog's thread.
    QMetaObject::invokeMethod(
        this, [this, error] { OnPagesLaidOut(error); }, Qt::QueuedConnection);
  });
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
    // The preview records its pages as pictures; a printer prints them, after the layout.
    const QPaintEngine* engine = printer->paintEngine();
    const bool previewing = engine != nullptr && engine->type() == QPaintEngine::Picture;
    // A real printer is not turned away before the layout is done. Its blocking call is queued
    // behind the layout and so runs after it.
    if (!ready_ && previewing) {
      PaintPreparing(*printer);
      return;
    }
    try {
      OnPagesThread([this, printer] {
        // Without laid-out pages the report prints itself directly onto the printer.
        if (pages_) {
          pages_->Paint(*printer);
        } else {
          report_.Print(*printer);
        }
      });
    } catch (const Exception& e) {
      if (localization_ != nullptr) {
        LocMessageDlg(*localization_, QString::fromStdString(e.Message()), TMsgDlgType::Error, 0,
                      {TMsgDlgBtn::OK});
      }
    }
  });
  // The actions are matched by their English texts.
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
    // Stays disabled until OnPagesLaidOut reports a successful layout.
    exportAction_->setEnabled(false);
    connect(exportAction_, &QAction::triggered, this, [this] { ExportPdf(); });
  }
  resize(980, 720);
}

TFrmReport::~TFrmReport() {
  // After the layout, should it still run: the pages go with the thread that laid them out.
  QMetaObject::invokeMethod(
      pagesContext_, [this] { pages_.reset(); }, Qt::BlockingQueuedConnection);
  pagesThread_.quit();
  pagesThread_.wait();
  // Deleted only after wait returns, when nothing more can run on the thread.
  delete pagesContext_;
}

void TFrmReport::OnPagesThread(const std::function<void()>& work) {
  std::exception_ptr error;
  // Capturing by reference holds up because the blocking connection returns only after the lambda
  // has finished.
  QMetaObject::invokeMethod(
      pagesContext_,
      [&] {
        try {
          work();
        } catch (...) {
          error = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (error) std::rethrow_exception(error);
}

void TFrmReport::OnPagesLaidOut(const QString& error) {
  if (!error.isEmpty()) {
    if (localization_ != nullptr) {
      LocMessageDlg(*localization_, error, TMsgDlgType::Error, 0, {TMsgDlgBtn::OK});
    }
    // A failed layout closes the dialog, so exec returns.
    reject();
    return;
  }
  ready_ = true;
  if (exportAction_ != nullptr) exportAction_->setEnabled(true);
  // updatePreview emits paintRequested again, now with ready_ set, so the real pages replace the
  // placeholder.
  if (auto* preview = findChild<QPrintPreviewWidget*>()) preview->updatePreview();
}

void TFrmReport::PaintPreparing(QPrinter& printer) const {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // The placeholder text is centered in the top third of the printable page.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  QFont font = painter.font();
  font.setPointSizeF(14);
  painter.setFont(font);
  painter.setPen(Qt::darkGray);
  painter.drawText(QRect(0, 0, page.width(), page.height() / 3), Qt::AlignCenter,
                   Text(localization_, "G_Report_Preparing", "Preparing the report..."));
}

bool TFrmReport::ExportPdf() {
  return SaveAs(exportAction_->text(), QStringLiteral("pdf"), [this](const QString& path) {
    OnPagesThread([this, &path] { report_.WritePdf(path, pages_.get()); });
  });
}

bool TFrmReport::SaveAs(const QString& caption, const QString& extension,
                        const std::function<void(const QString&)>& write) {
  const QString folder = DialogStartFolder();
  QString name = report_.ProposedFileName();
  // A ".pdf" ending is dropped before the extension is added, so "Calc.pdf" is proposed as
  // "Calc.xlsx" for an XLSX export.
  if (name.endsWith(QStringLiteral(".pdf"))) name.chop(4);
  const QString proposed = QDir(folder).filePath(name + QLatin1Char('.') + extension);
  const QString path = SaveFileNameHook
                           ? SaveFileNameHook(this, proposed)
                           : QFileDialog::getSaveFileName(
                                 this, caption, proposed,
                                 QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension));
  // Without texts the question shows its key rather than a file being replaced unasked.
  static const TLocalizationManager keysOnly;
  // An empty result means no file is written: the dialog was cancelled or FileToWrite gave no
  // file.
  const QString file = FileToWrite(localization_ ? *localization_ : keysOnly, path, extension);
  if (file.isEmpty()) return false;
  try {
    write(file);
    return true;
  } catch (const Exception& e) {
    if (localization_ != nullptr) {
      LocMessageDlg(*localization_, QString::fromStdString(e.Message()), TMsgDlgType::Error, 0,
                    {TMsgDlgBtn::OK});
    }
    return false;
  }
}

QAction* TFrmReport::AddExport(const QString& objectName, const QString& caption,
                               const QString& extension,
                               std::function<void(const QString& path)> write) {
  auto* toolbar = findChild<QToolBar*>();
  if (toolbar == nullptr) return nullptr;
  QAction* action = toolbar->addAction(caption);
  action->setObjectName(objectName);
  // The lambda holds copies of caption, extension and write, so the action keeps working after the
  // caller's arguments are gone.
  auto run = [this, caption, extension, write] { return SaveAs(caption, extension, write); };
  // Kept so that Export can run the action by its object name without a click.
  exports_.emplace_back(action, run);
  connect(action, &QAction::triggered, this, [run] { run(); });
  return action;
}

bool TFrmReport::Export(const QString& objectName) {
  // The PDF export is matched by the object name the constructor gave it, since it is not stored
  // in exports_.
  if (objectName == QStringLiteral("AcExportPdf")) return ExportPdf();
  for (const auto& [action, run] : exports_) {
    if (action->objectName() == objectName) return run();
  }
  return false;
}

void ShowProjectReport(QWidget* parent, const TDiaProject& project, const TReportOptions& options,
                       const TLocalizationManager* localization) {
  CommitFocusedEditor();
  // The report is a local that outlives the window declared after it, as the window's reference
  // requires.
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

void ShowBillOfMaterials(QWidget* parent, const TDiaProject& project, const IDesignData& data,
                         const TReportOptions& options, const TLocalizationManager* localization) {
  CommitFocusedEditor();
  const TBomTexts texts =
      BillOfMaterialsTexts(BuildBillOfMaterials(project, data), options.Imperial, options.Text);
  const auto report = TReport::BillOfMaterials(project, texts, options);
  TFrmReport window(*report, localization, parent);
  // Texts are captured by value, so XLSX and CSV write the same data the report shows.
  window.AddExport(
      QStringLiteral("AcExportXlsx"),
      Text(localization, "G_Report_Btn_ExportXLSX", "Export XLSX..."), QStringLiteral("xlsx"),
      [texts](const QString& path) { ExportBillOfMaterialsXlsx(texts, path.toStdString()); });
  window.AddExport(
      QStringLiteral("AcExportCsv"), Text(localization, "G_Report_Btn_ExportCSV", "Export CSV..."),
      QStringLiteral("csv"),
      [texts](const QString& path) { ExportBillOfMaterialsCsv(texts, path.toStdString()); });
  window.exec();
}

void ShowInspectionWorksheet(QWidget* parent, const TDiaProject& project,
                             const TReportOptions& options,
                             const TLocalizationManager* localization) {
  CommitFocusedEditor();
  const auto report = TReport::InspectionWorksheet(
      project, BuildInspectionWorksheet(project, options.Imperial, options.Text), options);
  TFrmReport window(*report, localization, parent);
  window.exec();
}

void ShowFastenerGuide(QWidget* parent, const TDiaProject& project, const IProductCatalog& catalog,
                       const TReportOptions& options, const TLocalizationManager* localization) {
  const auto report = TReport::FastenerGuide(
      project, BuildFastenerGuide(catalog, options.Imperial, options.Text), options);
  TFrmReport window(*report, localization, parent);
  window.exec();
}

}  // namespace vzdia
