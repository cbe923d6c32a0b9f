#pragma once

// The Report menu's Deck Schedule: one row per zone with what is installed there and the
// values it is designed for (BuildDeckSchedule), as the drawing set carries it. Copy puts the
// table on the clipboard as tab-separated columns for a spreadsheet, Print previews the
// schedule document with its print button, Export writes it as PDF, XLSX or CSV. The
// schedule is taken from the project when the window is prepared; the window never changes
// the project.

#include <QDialog>

#include <functional>

#include "app/DeckSchedule.h"
#include "report/Report.h"

class QPushButton;
class QTableWidget;

namespace vzdia {

class TLocalizationManager;

class TFrmDeckScheduleDlg : public QDialog {
  Q_OBJECT

 public:
  // Shows the schedule document before printing (the report preview); set by tests.
  using TPreviewHook = std::function<void(QWidget* parent, const TReport& report)>;

  // The localization must outlive the window.
  explicit TFrmDeckScheduleDlg(const TLocalizationManager& localization, QWidget* parent = nullptr);

  // Texts and the table of the project's present state in the options' units and texts; the
  // project must outlive the window's use of it. Without showing.
  void Prepare(const TDiaProject& project, const TReportOptions& options);
  // Prepare, then modal.
  void Execute(const TDiaProject& project, const TReportOptions& options);

  // The buttons' work, callable without clicking.
  void Copy();
  void Print();
  // Writes the schedule to path: PDF, CSV or XLSX by its extension (XLSX for any other).
  // Returns false after showing a message naming the file.
  bool ExportTo(const QString& path);

  const TDeckSchedule& Schedule() const { return schedule_; }

  TPreviewHook ShowPreview;

 private:
  void ShowTable();
  void FitToTable();
  void Export();

  const TLocalizationManager& localization_;
  const TDiaProject* project_ = nullptr;
  TReportOptions options_;
  TDeckSchedule schedule_;
  QTableWidget* table_;
  QPushButton* copy_;
  QPushButton* print_;
  QPushButton* export_;
  QPushButton* close_;
};

}  // namespace vzdia
