/*
 * Builds the zones panel: the constructor puts a TZonesGridModel into the grid, links the model's
 * reset, toggle and edit signals to the view, and ends with CreateActions. Bind only stores the
 * project and area, so the grid shows them after Refresh, which passes them to the model, lays out
 * spans and widths, and calls UpdateActions. UpdateActions sets each command's enabled state from
 * ZoneCommandState and, for the dialog commands, from dialogsAvailable_. Zone commands take the
 * zone from the grid's current column and run through RunPageCommand. Optimize passes each run's
 * outcome to NoteRun, whose noSolution_ map answers the model's RunFoundNone and NoSolutionTip
 * callbacks.
 */
#include "ui/ZonesPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

#include "app/AreaPageRules.h"
#include "app/AreaUseCases.h"
#include "app/ZoneDialogs.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/FrmOptiProgress.h"
#include "ui/LocMessageForm.h"
#include "ui/Prompts.h"
#include "ui/UiText.h"
#include "ui/ZonesGridDelegate.h"
#include "ui/WaitCursor.h"
#include "ui/ZonesGridModel.h"
#include "ui_ZonesPanel.h"

namespace vzdia {

namespace {

// Smallest width of a value column in pixels; LayoutGrid widens a column to its longest text plus
// 10. Example: a 230 pixel text gives 240, while a 150 pixel text stays at 200.
constexpr int kValueColumnWidth = 200;
// Fixed width of every column the model reports through IsRestrictionColumn.
constexpr int kRestrictionColumnWidth = 24;

// The split icon: a zone with a dividing line.
QIcon SplitIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(204, 224, 255));
  p.drawRect(1, 3, 13, 9);
  p.setPen(QPen(Qt::red, 2));
  // Drawn after the rectangle, so the 2 pixel red line crosses it from top to bottom at x = 8.
  p.drawLine(8, 1, 8, 15);
  return QIcon(pixmap);
}

// The copy-restrictions icon: a ticked box.
QIcon RestrictionsIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(2, 2, 11, 11);
  p.setPen(QPen(QColor(0, 128, 0), 2));
  p.drawLine(4, 8, 7, 11);
  p.drawLine(7, 11, 12, 4);
  return QIcon(pixmap);
}

// The width of the longest text of a grid column (bold, as the failing rows show it), without
// the cells that span several columns.
int LongestText(const QTableView& grid, int column) {
  QFont bold = grid.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const QAbstractItemModel* model = grid.model();
  int width = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    // Spans set by LayoutGrid (the top row's two-column value cells and the spacer row) are
    // skipped here, so a span's text never widens one column by itself. An empty model gives 0.
    if (grid.columnSpan(row, column) > 1) continue;
    width = std::max(width, metrics.horizontalAdvance(model->index(row, column).data().toString()));
  }
  return width;
}

}  // namespace

TZonesPanel::TZonesPanel(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui_(std::make_unique<Ui::ZonesPanel>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("PnlZones"));
  // Commands take the focus here first, so that a pending cell or editor value is stored.
  setFocusPolicy(Qt::ClickFocus);

  model_ = new TZonesGridModel(*context_.Data, TextLookup(*context_.Localization), this);
  // The model asks the panel for a zone's no-solution state and tooltip, which come from
  // noSolution_ as NoteRun leaves it.
  model_->NoSolutionTip = [this](int zoneIndex) { return NoSolutionTip(zoneIndex); };
  model_->RunFoundNone = [this](int zoneIndex) { return RunFoundNone(zoneIndex); };
  // Errors are shown once the cell's editor has closed, not from inside the grid's commit.
  model_->Runner = PageCommandRunner(context_, true);
  QTableView* grid = ui_->AdvStrGrZones;
  grid->setModel(model_);
  grid->setItemDelegate(new TZonesGridDelegate(grid));
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // AnyKeyPressed lets typing on a cell start its editor, and SelectedClicked opens it on a click
  // on the cell that is already current.
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  grid->setTabKeyNavigation(true);
  grid->setWordWrap(false);
  // Rows are the font height plus 6 pixels; the low minimum size lets LayoutGrid make the spacer
  // row 5 pixels high.
  grid->verticalHeader()->setMinimumSectionSize(5);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  // A new zone count resets the grid: the current cell stays where it was, inside the grid.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this, grid] {
    const QModelIndex current = grid->currentIndex();
    // lastCell_ keeps {-1, -1} until a reset finds a valid current cell, and then keeps the last
    // one seen.
    if (current.isValid()) lastCell_ = {current.row(), current.column()};
  });
  connect(model_, &QAbstractItemModel::modelReset, this, [this, grid] {
    // Spans are laid out before the cell is restored. Only the column is clamped: with the current
    // cell at column 7 and a model now of 5 columns, the cell becomes column 4 of the same row.
    // With no zones no cell is restored.
    LayoutGrid();
    if (lastCell_.first >= 0 && model_->ZoneCount() > 0) {
      grid->setCurrentIndex(
          model_->index(lastCell_.first, std::min(lastCell_.second, model_->columnCount() - 1)));
    }
  });
  // The toggled cell becomes current, which also recomputes the commands through the
  // currentChanged connection below.
  connect(model_, &TZonesGridModel::RestrictionToggled, this,
          [grid](const QModelIndex& index) { grid->setCurrentIndex(index); });
  // Shown once the cell's editor has closed, not from inside the grid's commit.
  connect(
      model_, &TZonesGridModel::EditFailed, this,
      [this](const QString& message) { ShowError(*context_.Localization, message); },
      Qt::QueuedConnection);
  // A value set to its limit is told in the status bar; the cell's tooltip keeps the note.
  connect(model_, &TZonesGridModel::LimitApplied, this, [this](const QString& note) {
    // When the panel's window is not a QMainWindow, no status bar shows the note.
    if (auto* main = qobject_cast<QMainWindow*>(window())) main->statusBar()->showMessage(note);
  });
  // Both a move of the current cell and any change of cell data recompute which commands are
  // enabled.
  connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TZonesPanel::UpdateActions);
  connect(model_, &QAbstractItemModel::dataChanged, this, &TZonesPanel::UpdateActions);

  // The grid takes the height it needs (up to its rows), the rest stays below the button.
  ui_->LayoutGrid->setStretch(0, 100);
  ui_->LayoutGrid->addStretch(1);
  grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // CreateActions fills every action pointer that UpdateActions and Relabel use, so it must run
  // before either.
  CreateActions();
}

TZonesPanel::~TZonesPanel() = default;

QTableView* TZonesPanel::ZonesGrid() const {
  return ui_->AdvStrGrZones;
}

bool TZonesPanel::Imperial() const {
  return context_.Options->ImperialUnits();
}

void TZonesPanel::CreateActions() {
  // make connects triggered only when a slot is given; the four dialog actions get lambdas below
  // that emit a signal with the bound area and the current zone.
  auto make = [this](const char* name, const QIcon& icon, void (TZonesPanel::*slot)()) {
    auto* action = new QAction(icon, QString(), this);
    action->setObjectName(QString::fromLatin1(name));
    if (slot) connect(action, &QAction::triggered, this, slot);
    return action;
  };
  QStyle* s = style();
  acSplitZone_ = make("AcSplitZone", SplitIcon(), &TZonesPanel::SplitZone);
  acDeleteZone_ =
      make("AcDeleteZone", s->standardIcon(QStyle::SP_TrashIcon), &TZonesPanel::DeleteZone);
  acCopyZoneRestr_ = make("AcCopyZoneRestr", RestrictionsIcon(), &TZonesPanel::CopyRestrictions);
  acOptimize_ = make("AcOptimize", s->standardIcon(QStyle::SP_MediaPlay), &TZonesPanel::Optimize);
  acOtherSolutions_ =
      make("AcOtherSolutions", s->standardIcon(QStyle::SP_FileDialogDetailedView), nullptr);
  acResetSolution_ = make("AcResetSolution", s->standardIcon(QStyle::SP_BrowserReload),
                          &TZonesPanel::ResetSolution);
  acResultTable_ = make("AcResultTable", s->standardIcon(QStyle::SP_FileDialogListView), nullptr);
  acProductInfo_ =
      make("AcProductInfo", s->standardIcon(QStyle::SP_MessageBoxInformation), nullptr);
  acDeflection_ = make("AcDeflection", QIcon(), nullptr);
  connect(acOtherSolutions_, &QAction::triggered, this,
          [this] { emit OtherSolutionsRequested(area_, CurrentZone()); });
  connect(acResultTable_, &QAction::triggered, this,
          [this] { emit ResultTableRequested(area_, CurrentZone()); });
  connect(acProductInfo_, &QAction::triggered, this,
          [this] { emit ProductInfoRequested(area_, CurrentZone()); });
  connect(acDeflection_, &QAction::triggered, this, [this] { emit DeflectionRequested(area_); });

  // acDeflection_ is left off this tool bar and is reached through AcDeflection().
  zoneToolBar_ = new QToolBar(this);
  zoneToolBar_->setObjectName(QStringLiteral("ToolBarZones"));
  zoneToolBar_->setOrientation(Qt::Vertical);
  zoneToolBar_->setIconSize(QSize(16, 16));
  zoneToolBar_->addAction(acSplitZone_);
  zoneToolBar_->addAction(acDeleteZone_);
  zoneToolBar_->addAction(acCopyZoneRestr_);
  zoneToolBar_->addSeparator();
  zoneToolBar_->addAction(acOptimize_);
  zoneToolBar_->addAction(acOtherSolutions_);
  zoneToolBar_->addAction(acResetSolution_);
  zoneToolBar_->addSeparator();
  zoneToolBar_->addAction(acResultTable_);
  zoneToolBar_->addAction(acProductInfo_);
  ui_->LayoutZoneToolBar->addWidget(zoneToolBar_);
  ui_->LayoutZoneToolBar->addStretch();

  // The button triggers the same action, so it runs Optimize, and UpdateActions enables both
  // together.
  connect(ui_->TntBtnOptimize, &QPushButton::clicked, acOptimize_, &QAction::trigger);

  acCopyGrid_ = new QAction(this);
  acCopyGrid_->setObjectName(QStringLiteral("AcCopyZones"));
  // With WidgetShortcut and the action added to the grid, the copy shortcut works only while the
  // grid has focus.
  acCopyGrid_->setShortcut(QKeySequence::Copy);
  acCopyGrid_->setShortcutContext(Qt::WidgetShortcut);
  ui_->AdvStrGrZones->addAction(acCopyGrid_);
  connect(acCopyGrid_, &QAction::triggered, this, &TZonesPanel::CopyGrid);
}

void TZonesPanel::Bind(TDiaProject* project, TArea* area) {
  // A change of area forgets the no-solution notes, whose keys point to the old area's zones;
  // binding the same area again keeps them.
  if (area != area_) noSolution_.clear();
  // The pointers are set together: no area clears the project, and no project clears the area.
  project_ = area ? project : nullptr;
  area_ = project_ ? area : nullptr;
}

void TZonesPanel::Relabel() {
  const TLocalization& loc = *context_.Localization;
  // A new text lookup lets the model's cells use the current language.
  model_->SetTextLookup(TextLookup(loc));
  ui_->TntBtnOptimize->setText(loc.GetText("G_Btn_Optimize"));
  const std::pair<QAction*, const char*> hints[] = {
      {acSplitZone_, "G_ToolBtn_SplitZone_Hint"},
      {acDeleteZone_, "G_ToolBtn_DeleteZone_Hint"},
      {acCopyZoneRestr_, "G_ToolBtn_CopyZoneRestr_Hint"},
      {acOptimize_, "G_ToolBtn_Optimize_Hint"},
      {acOtherSolutions_, "G_ToolBtn_OtherSolutions_Hint"},
      {acResetSolution_, "G_ToolBtn_ResetSolution_Hint"},
      {acResultTable_, "G_ToolBtn_ResultTable_Hint"},
      {acProductInfo_, "G_ToolBtn_ProductInfo_Hint"},
  };
  // Each action's text is set to the same words as its tooltip.
  for (const auto& [action, key] : hints) {
    action->setToolTip(loc.GetText(key));
    action->setText(action->toolTip());
  }
  // Which zones a run designs, and that a hand-chosen solution is replaced only when agreed.
  ui_->TntBtnOptimize->setToolTip(loc.GetText("G_Btn_Optimize_Hint"));
}

void TZonesPanel::Refresh() {
  // An unbound panel shows a disabled grid, and the model still gets the null area.
  ui_->AdvStrGrZones->setEnabled(area_ != nullptr);
  model_->SetArea(project_, area_, Imperial());
  LayoutGrid();
  UpdateActions();
}

void TZonesPanel::LayoutGrid() {
  QTableView* grid = ui_->AdvStrGrZones;
  // Old spans are cleared first because the number of zones, and with it the columns, may have
  // changed since the last layout.
  grid->clearSpans();
  const int zones = model_->ZoneCount();
  // In the top row each zone's value cell covers its value column and the one after it; three
  // zones give three two-column spans.
  for (int i = 0; i < zones; ++i) grid->setSpan(0, TZonesGridModel::ValueColumn(i), 1, 2);
  grid->setSpan(TZonesGridModel::kSpacerRow, 0, 1, model_->columnCount());
  grid->setRowHeight(TZonesGridModel::kSpacerRow, 5);
  grid->resizeColumnToContents(0);
  // Column 0 fits its contents plus a 12 pixel margin.
  grid->setColumnWidth(0, grid->columnWidth(0) + 12);
  for (int c = 1; c < model_->columnCount(); ++c) {
    // Value columns grow with their longest text (a long frame fastener name) instead of
    // cutting it, with a small margin so that five zones fit a 1600 pixel wide screen; the
    // grid scrolls sideways when the zones need more room.
    grid->setColumnWidth(c, TZonesGridModel::IsRestrictionColumn(c)
                                ? kRestrictionColumnWidth
                                : std::max(kValueColumnWidth, LongestText(*grid, c) + 10));
  }
  // No taller than its rows and a scroll bar: the button stays right below the last row.
  grid->setMaximumHeight(grid->verticalHeader()->length() + 2 * grid->frameWidth() +
                         grid->horizontalScrollBar()->sizeHint().height());
}

void TZonesPanel::UpdateActions() {
  // Every enabled state comes from ZoneCommandState for the bound area and current zone; the four
  // dialog commands also need dialogsAvailable_.
  const TZoneCommandState state = ZoneCommandState(area_, CurrentZone());
  acSplitZone_->setEnabled(state.SplitZone);
  acDeleteZone_->setEnabled(state.DeleteZone);
  acCopyZoneRestr_->setEnabled(state.CopyRestrictions);
  acOptimize_->setEnabled(state.Optimize);
  ui_->TntBtnOptimize->setEnabled(state.Optimize);
  acResetSolution_->setEnabled(state.ResetSolution);
  acOtherSolutions_->setEnabled(dialogsAvailable_ && state.OtherSolutions);
  acResultTable_->setEnabled(dialogsAvailable_ && state.ResultTable);
  acProductInfo_->setEnabled(dialogsAvailable_ && state.ProductInfo);
  acDeflection_->setEnabled(dialogsAvailable_ && state.Deflection);
}

void TZonesPanel::SetDialogCommandsAvailable(bool available) {
  // UpdateActions runs right away, so the change shows without waiting for a cell move.
  dialogsAvailable_ = available;
  UpdateActions();
}

int TZonesPanel::CurrentZone() const {
  const QModelIndex current = ui_->AdvStrGrZones->currentIndex();
  // Example: a current cell in column 5 gives the model's ZoneOfColumn(5), and no current cell
  // gives -1, which the commands receive as is.
  return current.isValid() ? model_->ZoneOfColumn(current.column()) : -1;
}

void TZonesPanel::SplitZone() {
  setFocus();  // stores a pending cell or editor value first
  if (!area_) return;
  const int zone = CurrentZone();
  // zone is read before the command runs, so it acts on the zone that was current when triggered;
  // the wait cursor lasts only as long as the command.
  RunPageCommand(context_, [&] {
    TWaitCursor wait;
    vzdia::SplitZone(*project_, *area_, zone, *context_.Data);
  });
}

void TZonesPanel::DeleteZone() {
  setFocus();
  if (!area_) return;
  const int zone = CurrentZone();
  RunPageCommand(context_, [&] {
    TWaitCursor wait;
    vzdia::DeleteZone(*project_, *area_, zone, *context_.Data);
  });
}

void TZonesPanel::CopyRestrictions() {
  if (!area_) return;
  const int zone = CurrentZone();
  RunPageCommand(context_, [&] {
    TWaitCursor wait;
    vzdia::CopyRestrictions(*project_, *area_, zone, *context_.Data);
  });
}

void TZonesPanel::Optimize() {
  setFocus();
  if (!area_) return;
  // A negative index means the area is not in the project's deck, and then nothing runs.
  const int areaIndex = project_->Deck().IndexOfArea(area_);
  if (areaIndex < 0) return;
  // The zone the run starts from is designed anew as asked; the others' hand-chosen solutions
  // only when the user agrees.
  TZoneSet handChosen = HandChosenZones(*project_, {areaIndex});
  // The current zone is taken out of the set, so the user is asked only about the other zones.
  handChosen.erase({areaIndex, CurrentZone()});
  const std::optional<TZoneSet> keep = AskZonesToKeep(*context_.Localization, handChosen);
  // An empty optional means the user declined, and no run starts.
  if (!keep) return;
  for (const TAreaOptimization& run : RunOptimizationCommand(context_, {areaIndex}, *keep, this)) {
    NoteRun(run);
  }
}

void TZonesPanel::NoteRun(const TAreaOptimization& run) {
  if (!area_) return;
  // Only zones that both the area and the run have are checked; a zone with any other outcome
  // keeps its previous note.
  for (int i = 0; i < area_->ZoneCount() && i < static_cast<int>(run.Zones.size()); ++i) {
    const TZone& zone = area_->Zones(i);
    if (run.Zones[i] == TZoneRunOutcome::NoSolution) {
      // The note stores the zone's run key from this moment, so RunFoundNone stops reporting the
      // zone once its key changes.
      noSolution_[&zone] = {ZoneRunKey(zone), run.Closest[static_cast<std::size_t>(i)]};
    } else if (run.Zones[i] == TZoneRunOutcome::Optimized) {
      noSolution_.erase(&zone);
    }
  }
  // A zone the run found nothing for says so, though the run may have changed nothing.
  model_->Refresh();
}

bool TZonesPanel::RunFoundNone(int zoneIndex) const {
  // An unbound panel or an index outside the area's zones gives false.
  if (!area_ || zoneIndex < 0 || zoneIndex >= area_->ZoneCount()) return false;
  const TZone& zone = area_->Zones(zoneIndex);
  const auto found = noSolution_.find(&zone);
  // Example: a zone edited after the run so that ZoneRunKey no longer equals the stored key is
  // still found, but the keys differ and the result is false.
  return found != noSolution_.end() && found->second.first == ZoneRunKey(zone);
}

QString TZonesPanel::NoSolutionTip(int zoneIndex) const {
  if (!area_ || zoneIndex < 0 || zoneIndex >= area_->ZoneCount()) return QString();
  const TZone& zone = area_->Zones(zoneIndex);
  const auto found = noSolution_.find(&zone);
  // When RunFoundNone is false no closest solution is passed; otherwise found is valid, because
  // RunFoundNone just matched that entry.
  const bool notDesigned = !RunFoundNone(zoneIndex);
  return ToQString(NoSolutionHint(notDesigned, notDesigned ? nullptr : found->second.second.get(),
                                  project_->DesignSettings().SidelapsBySpacing(), Imperial(),
                                  TextLookup(*context_.Localization)));
}

void TZonesPanel::ResetSolution() {
  setFocus();
  if (!area_) return;
  const int zone = CurrentZone();
  // The range check keeps Zones(zone) inside the area, so -1 or a stale index does nothing.
  if (zone < 0 || zone >= area_->ZoneCount()) return;
  RunPageCommand(context_, [&] { ResetToBestSolution(area_->Zones(zone)); });
}

void TZonesPanel::CopyGrid() {
  if (!area_) return;
  // The clipboard text is built from the project and area, not read from the view's cells.
  QApplication::clipboard()->setText(
      ToQString(ZonesGridText(*project_, *area_, Imperial(), TextLookup(*context_.Localization))));
}

}  // namespace vzdia
