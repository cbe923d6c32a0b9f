/*
 * Fills an eleven-column table with one row per entry that SolutionRows gives for a zone, and lets
 * the user pick one. Each cell stores its row's index in that list, so the choice survives sorting
 * by any column. The constructor fixes the layout once. Prepare sets the title and headers, fills
 * the rows, widens columns that would cut a word, and selects the zone's applied row. Execute runs
 * the dialog modally, and SelectedIndex reads the index stored in the first selected cell.
 */
#include "ui/FrmChooseSolutionDlg.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "app/EnumerationTexts.h"
#include "app/ResultTexts.h"
#include "data/LocalizationManager.h"
#include "model/Area.h"
#include "model/Deck.h"
#include "model/Zone.h"
#include "ui/UiText.h"
#include "ui_FrmChooseSolutionDlg.h"

namespace vzdia {

namespace {

// Fixed pixel heights for the header and for each row; together they also set the grid's minimum
// height.
constexpr int kHeaderHeight = 66;
constexpr int kRowHeight = 44;
// Each cell holds its row's position in the SolutionRows result, which SelectedIndex reads back
// after sorting has reordered the rows.
constexpr int kIndexRole = Qt::UserRole;
// Sorting compares this role: the number of a numeric cell, else the text.
constexpr int kSortRole = Qt::UserRole + 1;

// A cell that sorts numbers as numbers ("-" and texts after them).
class TSolutionItem : public QTableWidgetItem {
 public:
  // A cell whose whole text parses as a double, such as "12.5", stores that number under
  // kSortRole; "-" or any other text stores nothing, so it compares as text.
  explicit TSolutionItem(const std::string& text) : QTableWidgetItem(QString::fromStdString(text)) {
    setTextAlignment(Qt::AlignCenter);
    bool number = false;
    const double value = this->text().toDouble(&number);
    if (number) setData(kSortRole, value);
  }
  // Numbers compare numerically, so "9" sorts before "10", which a text comparison would reverse;
  // any number sorts before any text, and two texts compare as strings.
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant mine = data(kSortRole);
    const QVariant theirs = other.data(kSortRole);
    if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
    if (mine.isValid() != theirs.isValid()) return mine.isValid();
    return text() < other.text();
  }
};

}  // namespace

TFrmChooseSolutionDlg::TFrmChooseSolutionDlg(const TLocalizationManager& localization,
                                             QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      ui_(std::make_unique<Ui::FrmChooseSolutionDlg>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("FrmChooseSolutionDlg"));
  QTableWidget* grid = ui_->AdvStrGrSolutions;
  // The eleventh column (total cost) is filled like the others but hidden.
  grid->setColumnCount(11);
  QHeaderView* header = grid->horizontalHeader();
  header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  header->setFixedHeight(kHeaderHeight);
  // With Fixed resize mode, column widths change only through setColumnWidth, here and in Prepare.
  header->setSectionResizeMode(QHeaderView::Fixed);
  for (int c = 0; c < 11; ++c) grid->setColumnWidth(c, kColumnWidths[c]);
  grid->setColumnHidden(10, true);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid->setWordWrap(true);
  // At least 10 of the up to 20 solutions show without scrolling.
  grid->setMinimumHeight(kHeaderHeight + 10 * kRowHeight + 2 * grid->frameWidth() +
                         grid->horizontalScrollBar()->sizeHint().height());
  connect(ui_->TntBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->TntBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A double click accepts only when a row is selected, so Execute never returns -1 after an
  // accept made this way.
  connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
    if (SelectedIndex() >= 0) accept();
  });
}

TFrmChooseSolutionDlg::~TFrmChooseSolutionDlg() = default;

void TFrmChooseSolutionDlg::Prepare(const TZone& zone, bool bySpacing, bool imperial) {
  const TTextLookup text = TextLookup(localization_);
  // The title names the zone the solutions are for: "Choose Solution, Area A, Zone 2".
  QString title = localization_.GetText("G_ChSolutionDlg_FrmTitle");
  // The zone's place is appended only when the zone has an area on a deck and both indexes are
  // found; otherwise the plain title stays.
  if (const TArea* area = zone.Area(); area && area->Deck()) {
    const int areaIndex = area->Deck()->IndexOfArea(area);
    const int zoneIndex = area->IndexOfZone(&zone);
    if (areaIndex >= 0 && zoneIndex >= 0)
      title += QStringLiteral(", ") + ToQString(ZoneTitle(areaIndex, zoneIndex, text));
  }
  setWindowTitle(title);
  ui_->TntBtnOk->setText(localization_.GetText("G_Dlg_Btn_Ok"));
  ui_->TntBtnCancel->setText(localization_.GetText("G_Dlg_Btn_Cancel"));

  QTableWidget* grid = ui_->AdvStrGrSolutions;
  // Sorting stays off while rows are filled, because QTableWidget with sorting on re-sorts as
  // items are set and would move rows in the middle of the fill.
  grid->setSortingEnabled(false);
  grid->clearContents();
  QStringList headers;
  for (const std::string& h : SolutionHeaders(bySpacing, imperial, text)) {
    headers << HeaderText(h);
  }
  grid->setHorizontalHeaderLabels(headers);
  const std::vector<TSolutionRow> rows = SolutionRows(zone, bySpacing, imperial);
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TSolutionRow& row = rows[static_cast<std::size_t>(r)];
    const std::string* cells[11] = {&row.DeckThickness,    &row.Pattern,  &row.FrameFastener,
                                    &row.SidelapConnector, &row.Sidelaps, &row.DesignShear,
                                    &row.DesignUplift,     &row.UtilQ,    &row.UtilT,
                                    &row.CostIndex,        &row.TotalCost};
    for (int c = 0; c < 11; ++c) {
      auto* item = new TSolutionItem(*cells[c]);
      // Every cell of a row carries r, so whichever cell of the row is selected gives the same
      // index.
      item->setData(kIndexRole, r);
      grid->setItem(r, c, item);
    }
  }
  grid->setSortingEnabled(true);
  grid->horizontalHeader()->setSortIndicatorShown(false);
  // The fixed widths, or wider where a header word or a cell would be cut (long words in
  // German and French).
  QFont headerFont = grid->horizontalHeader()->font();
  headerFont.setBold(true);
  const QFontMetrics header(headerFont);
  const QFontMetrics cells(grid->font());
  int width = 0;
  for (int c = 0; c < 11; ++c) {
    int needed = kColumnWidths[c];
    for (const QString& word : headers.value(c).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // The 14 pixels pad the cell margins: a header word 150 pixels wide turns a 70-pixel column
      // into 164.
      needed = std::max(needed, header.horizontalAdvance(word) + 14);
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (const QString& word : grid->item(r, c)->text().split(QLatin1Char(' '))) {
        needed = std::max(needed, cells.horizontalAdvance(word) + 14);
      }
    }
    grid->setColumnWidth(c, needed);
    // Only the ten visible columns count toward the minimum width; the hidden total-cost column is
    // left out.
    if (c < 10) width += needed;
  }
  grid->setMinimumWidth(width + 2 * grid->frameWidth() + 20);
  // The row of the zone's own configuration, else the first.
  const int current = std::max(AppliedSolutionRow(zone), 0);
  for (int r = 0; r < grid->rowCount(); ++r) {
    if (grid->item(r, 0)->data(kIndexRole).toInt() == current) grid->selectRow(r);
  }
  // With no solutions, OK is disabled and only Cancel (-1) remains.
  ui_->TntBtnOk->setEnabled(!rows.empty());
}

int TFrmChooseSolutionDlg::Execute(const TZone& zone, bool bySpacing, bool imperial) {
  Prepare(zone, bySpacing, imperial);
  if (exec() != QDialog::Accepted) return -1;
  return SelectedIndex();
}

int TFrmChooseSolutionDlg::SelectedIndex() const {
  const QTableWidget* grid = ui_->AdvStrGrSolutions;
  const QList<QTableWidgetItem*> selected = grid->selectedItems();
  // With no selection the result is -1, the same value Cancel gives.
  if (selected.isEmpty()) return -1;
  return selected.front()->data(kIndexRole).toInt();
}

}  // namespace vzdia
