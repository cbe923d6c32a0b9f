#pragma once

// The report preview: the pages of a calculation or load table report with print, zoom and
// page navigation, and an Export PDF button that writes the same pages as PDF. The report
// data are taken from the project when the window opens; the project must not change while
// it is open (the window is modal).

#include <QPrintPreviewDialog>

#include <functional>
#include <memory>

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

  // Asks for the PDF file (proposing the report's file name) and writes it; an error is
  // shown in a message box. Returns whether a file was written.
  bool ExportPdf();

  // Tests: the file dialog's answer (empty: cancelled) instead of the dialog.
  static std::function<QString(QWidget* parent, const QString& proposed)> SaveFileNameHook;

 private:
  const TReport& report_;
  const TLocalizationManager* localization_;
  QAction* exportAction_ = nullptr;
};

// What the main window's Short Report and Long Report commands and the result table's
// Generate Report call: the focused editor is committed first, then the report of the
// project's current state is previewed modally.
void ShowProjectReport(QWidget* parent, const TDiaProject& project, const TReportOptions& options,
                       const TLocalizationManager* localization);
void ShowTableReport(QWidget* parent, const TDiaProject& project, const TZone& zone,
                     const TDiaTableGenerator& generator, const TReportOptions& options,
                     const TLocalizationManager* localization);

}  // namespace vzdia
