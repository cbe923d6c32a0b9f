#pragma once

// The report preview: the pages of a report with print, zoom and page navigation, and an
// Export PDF button that writes the same pages as PDF (and further exports where a report
// has them). The report
// data are taken from the project when the window opens; the project must not change while
// it is open (the window is modal).
//
// The pages are laid out once, as for the PDF, on a thread of the window's own: the window opens
// at once and keeps painting ("Preparing the report...") while a long report is laid out, then
// shows the pages. Text laid out on a thread is drawn with that thread's fonts, so the same
// thread paints the pages for the preview, the printer and Export PDF, the window waiting the
// moment that takes.

#include <QPrintPreviewDialog>

#include <QThread>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "report/Report.h"

class QAction;

namespace vzdia {

class TLocalizationManager;

class TFrmReport : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  // The report is not owned and must outlive the window. The localization (may be none)
  // gives the texts and the error messages.
  TFrmReport(const TReport& report, const TLocalizationManager* localization,
             QWidget* parent = nullptr);
  // Waits for the pages' thread to end.
  ~TFrmReport() override;

  // Whether the pages are laid out (then the preview shows them and Print and Export PDF are
  // enabled).
  bool PagesReady() const { return ready_; }

  // Asks for the PDF file (proposing the report's file name) and writes it, with ".pdf" added
  // to a name that ends in another extension (FileToWrite); an error is shown in a message box.
  // Returns whether a file was written.
  bool ExportPdf();

  // A further export button (object name, caption) that asks for a file of the extension
  // (proposing the report's file name with it, adding it as ExportPdf does) and writes it
  // with `write`, which raises Exception on failure.
  QAction* AddExport(const QString& objectName, const QString& caption, const QString& extension,
                     std::function<void(const QString& path)> write);
  // Runs the export button of that name as the user does; whether a file was written.
  bool Export(const QString& objectName);

  // Tests: the file dialog's answer (empty: cancelled) instead of the dialog.
  static std::function<QString(QWidget* parent, const QString& proposed)> SaveFileNameHook;
  // Tests: called on the pages' thread before the pages are laid out.
  static std::function<void()> LayOutHook;

 private:
  void OnPagesLaidOut(const QString& error);
  // Runs the work on the pages' thread and waits for it (after the layout, if it is running);
  // an Exception of the work is thrown here.
  void OnPagesThread(const std::function<void()>& work);
  void PaintPreparing(QPrinter& printer) const;

  bool SaveAs(const QString& caption, const QString& extension,
              const std::function<void(const QString&)>& write);

  const TReport& report_;
  const TLocalizationManager* localization_;
  QThread pagesThread_;
  QObject* pagesContext_;                // lives on the pages' thread
  std::unique_ptr<TReportPages> pages_;  // made, painted and destroyed on the pages' thread
  bool ready_ = false;
  QAction* exportAction_ = nullptr;
  std::vector<std::pair<QAction*, std::function<bool()>>> exports_;
};

// What the main window's Short Report and Long Report commands and the result table's
// Generate Report call: the focused editor is committed first, then the report of the
// project's current state is previewed modally.
void ShowProjectReport(QWidget* parent, const TDiaProject& project, const TReportOptions& options,
                       const TLocalizationManager* localization);
void ShowTableReport(QWidget* parent, const TDiaProject& project, const TZone& zone,
                     const TDiaTableGenerator& generator, const TReportOptions& options,
                     const TLocalizationManager* localization);
// The Report menu's Bill of Materials (with Export XLSX and Export CSV beside Export PDF) and
// the Info menu's Inspection Worksheet, of the project's current state in the report's units
// and texts; the Info menu's Fastener Selection Guide of the catalog.
void ShowBillOfMaterials(QWidget* parent, const TDiaProject& project, const IDesignData& data,
                         const TReportOptions& options, const TLocalizationManager* localization);
void ShowInspectionWorksheet(QWidget* parent, const TDiaProject& project,
                             const TReportOptions& options,
                             const TLocalizationManager* localization);
void ShowFastenerGuide(QWidget* parent, const TDiaProject& project, const IProductCatalog& catalog,
                       const TReportOptions& options, const TLocalizationManager* localization);

}  // namespace vzdia
