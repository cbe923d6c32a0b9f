/*
 * Shows a deck schedule in a table built in code and offers copy, print and export of it. Prepare
 * stores the project pointer and options, builds the schedule once with BuildDeckSchedule, and
 * renders it through ShowTable. Copy, Print and ExportTo all work from the stored schedule_ rather
 * than from the table cells. Print and ExportTo do nothing until a project has been prepared, and
 * report or writer failures of type Exception are shown as messages. FitToTable then sizes the
 * window to the table, within the screen.
 */
#include "ui/FrmDeckScheduleDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "data/LocalizationManager.h"
#include "engine/Exceptions.h"
#include "ui/FrmReport.h"
#include "ui/Prompts.h"
#include "ui/UiText.h"

namespace vzdia {

namespace {

// A column header in lines that keep the columns narrow: the words filled into lines of at
// most about kLine characters (a longer word alone on its line), the unit in brackets on a
// line of its own.
QString WrappedHeader(const std::string& header) {
  // The unit is split off at the first " [": for "Design shear strength [lb/ft]", words becomes
  // "Design shear strength" and unit becomes "[lb/ft]", with the space skipped by bracket + 1.
  QString words = HeaderText(header);
  QString unit;
  if (const qsizetype bracket = words.indexOf(QStringLiteral(" [")); bracket >= 0) {
    unit = words.mid(bracket + 1);
    words.truncate(bracket);
  }
  constexpr qsizetype kLine = 16;
  QStringList lines;
  for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // A word joins the last line only if the line stays within kLine. "Design shear" is 12
    // characters and fits, while adding "strength" would reach 21, so the result is "Design
    // shear", "strength", "[lb/ft]". The first word always opens a line, however long it is.
    if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= kLine) {
      lines.back() += QLatin1Char(' ') + word;
    } else {
      lines << word;
    }
  }
  if (!unit.isEmpty()) lines << unit;
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

TFrmDeckScheduleDlg::TFrmDeckScheduleDlg(const TLocalizationManager& localization, QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      table_(new QTableWidget(this)),
      copy_(new QPushButton(this)),
      print_(new QPushButton(this)),
      export_(new QPushButton(this)),
      close_(new QPushButton(this)) {
  setObjectName(QStringLiteral("FrmDeckScheduleDlg"));
  table_->setObjectName(QStringLiteral("AdvStrGrSchedule"));
  copy_->setObjectName(QStringLiteral("TntBtnCopy"));
  print_->setObjectName(QStringLiteral("TntBtnPrint"));
  export_->setObjectName(QStringLiteral("TntBtnExport"));
  close_->setObjectName(QStringLiteral("TntBtnClose"));
  // The table is read-only; its selection does not limit Copy, which always takes the whole
  // schedule.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  table_->setWordWrap(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(copy_);
  buttons->addWidget(print_);
  buttons->addWidget(export_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  connect(copy_, &QPushButton::clicked, this, &TFrmDeckScheduleDlg::Copy);
  connect(print_, &QPushButton::clicked, this, &TFrmDeckScheduleDlg::Print);
  connect(export_, &QPushButton::clicked, this, &TFrmDeckScheduleDlg::Export);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // This is only a starting size; FitToTable resizes the window whenever ShowTable runs.
  resize(1180, 420);
}

void TFrmDeckScheduleDlg::Prepare(const TDiaProject& project, const TReportOptions& options) {
  project_ = &project;
  options_ = options;
  const auto T = [this](const char* key) { return localization_.GetText(key); };
  setWindowTitle(T("G_SchedDlg_FrmTitle"));
  copy_->setText(T("G_SchedDlg_Btn_Copy"));
  copy_->setToolTip(T("G_SchedDlg_Btn_Copy_Hint"));
  print_->setText(T("G_SchedDlg_Btn_Print"));
  export_->setText(T("G_SchedDlg_Btn_Export"));
  close_->setText(T("G_Dlg_Btn_Close"));
  // The schedule is computed only here, so later project changes appear only after Prepare is
  // called again.
  schedule_ = BuildDeckSchedule(project, options.Imperial, options.Text);
  ShowTable();
}

void TFrmDeckScheduleDlg::Execute(const TDiaProject& project, const TReportOptions& options) {
  Prepare(project, options);
  exec();
}

void TFrmDeckScheduleDlg::ShowTable() {
  table_->clear();
  // clear() drops the items and headers but not the spans, so spans from an earlier Prepare must
  // be removed separately.
  table_->clearSpans();
  table_->setColumnCount(static_cast<int>(schedule_.Headers.size()));
  QStringList headers;
  for (const std::string& header : schedule_.Headers) headers << WrappedHeader(header);
  table_->setHorizontalHeaderLabels(headers);
  table_->setRowCount(static_cast<int>(schedule_.Rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const TDeckScheduleRow& row = schedule_.Rows[static_cast<std::size_t>(r)];
    const std::vector<TScheduleCell> cells = row.Cells();
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      const TScheduleCell& cell = cells[static_cast<std::size_t>(c)];
      auto* item = new QTableWidgetItem(ToQString(cell.Text));
      // Columns after the configuration block are right-aligned as numbers; the columns before it
      // and within it are left-aligned.
      const bool numeric = c >= kScheduleConfigColumn + kScheduleConfigColumns;
      item->setTextAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      if (c == 0) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
      }
      table_->setItem(r, c, item);
    }
    // For a zone without a solution, the configuration block becomes one centred cell spanning
    // kScheduleConfigColumns columns, which shows the text of its first cell.
    if (!row.HasSolution) {
      table_->setSpan(r, kScheduleConfigColumn, 1, kScheduleConfigColumns);
      table_->item(r, kScheduleConfigColumn)->setTextAlignment(Qt::AlignCenter);
    }
  }
  table_->resizeColumnsToContents();
  // Long fastener names wrap rather than widen the table beyond the screen.
  const int widest = fontMetrics().averageCharWidth() * 22;
  for (int c = kScheduleConfigColumn + 1; c < kScheduleConfigColumn + kScheduleConfigColumns; ++c) {
    table_->setColumnWidth(c, std::min(table_->columnWidth(c), widest));
  }
  table_->resizeRowsToContents();
  FitToTable();
  const bool any = !schedule_.Rows.empty();
  copy_->setEnabled(any);
  // Print and Export need only a prepared project and stay enabled even with no rows; Copy needs
  // at least one row.
  print_->setEnabled(project_ != nullptr);
  export_->setEnabled(project_ != nullptr);
}

void TFrmDeckScheduleDlg::FitToTable() {
  // As wide and as high as the table, within the screen.
  int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table_->columnCount(); ++c) width += table_->columnWidth(c);
  int height = 2 * table_->frameWidth() + table_->horizontalHeader()->sizeHint().height() +
               table_->horizontalScrollBar()->sizeHint().height();
  for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
  const QMargins margins = layout()->contentsMargins();
  width += margins.left() + margins.right();
  height += margins.top() + margins.bottom() + layout()->spacing() + copy_->sizeHint().height();
  // If no screen is known, a 1280 by 800 area is assumed.
  const QRect screen =
      this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  // The size is clamped to at least 600 by 240 and at most 95% of the screen width and 80% of its
  // height: a 1500-pixel table on a 1280-pixel screen gets min(1500, 1216) = 1216.
  resize(std::min(std::max(width, 600), screen.width() * 19 / 20),
         std::min(std::max(height, 240), screen.height() * 4 / 5));
}

void TFrmDeckScheduleDlg::Copy() {
  QApplication::clipboard()->setText(QString::fromStdString(DeckScheduleTabText(schedule_)));
}

void TFrmDeckScheduleDlg::Print() {
  // Before any Prepare there is nothing to print.
  if (project_ == nullptr) return;
  try {
    const auto report = TReport::DeckSchedule(*project_, schedule_, options_);
    // A set hook replaces the modal TFrmReport preview.
    if (ShowPreview) {
      ShowPreview(this, *report);
    } else {
      TFrmReport preview(*report, &localization_, this);
      preview.exec();
    }
  } catch (const Exception& e) {
    ShowError(localization_, ToQString(e.Message()));
  }
}

bool TFrmDeckScheduleDlg::ExportTo(const QString& path) {
  if (project_ == nullptr) return false;
  // The extension is lowercased, so ".PDF" counts as PDF; any other extension, or none, writes
  // XLSX.
  const QString extension = QFileInfo(path).suffix().toLower();
  try {
    if (extension == QStringLiteral("pdf")) {
      TReport::DeckSchedule(*project_, schedule_, options_)->WritePdf(path);
    } else if (extension == QStringLiteral("csv")) {
      ExportDeckScheduleCsv(schedule_, path.toStdString());
    } else {
      ExportDeckScheduleXlsx(schedule_, path.toStdString());
    }
  } catch (const Exception& e) {
    // The message combines the export-error text, the path and the exception's message in
    // parentheses.
    ShowError(localization_, localization_.GetText("G_ResTableDlg_Msg_ExportError") +
                                 QStringLiteral(": ") + path + QStringLiteral(" (") +
                                 ToQString(e.Message()) + QLatin1Char(')'));
    return false;
  }
  return true;
}

void TFrmDeckScheduleDlg::Export() {
  // An empty path means the file dialog was cancelled, and nothing is written.
  const QString path = AskExportScheduleFile(this, localization_, QString());
  if (!path.isEmpty()) ExportTo(path);
}

}  // namespace vzdia
