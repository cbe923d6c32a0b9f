#include "ui/FrameArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/AreaPageRules.h"
#include "app/AreaUseCases.h"
#include "app/ZoneDialogs.h"
#include "app/DisplayUnits.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "graphics/LoadDistributionGraphic.h"
#include "ui/EditSession.h"
#include "ui/FrmOptiProgress.h"
#include "ui/LoadGraphicBox.h"
#include "ui/LocMessageForm.h"
#include "ui/PanelMomentsDropDown.h"
#include "ui/ZonesGridDelegate.h"
#include "ui/ZonesGridModel.h"
#include "ui_FrameArea.h"

namespace vzdia {

namespace {

constexpr int kValueColumnWidth = 200;
constexpr int kRestrictionColumnWidth = 30;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The split icon: a zone with a dividing line.
QIcon SplitIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(204, 224, 255));
  p.drawRect(1, 3, 13, 9);
  p.setPen(QPen(Qt::red, 2));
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

void SetUpNumberEditor(QDoubleSpinBox* editor) {
  editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
  editor->setKeyboardTracking(false);
  editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  editor->setRange(0, 1e9);  // the area page rules limit the value; no sign can be typed
  editor->setLocale(QLocale::c());
  editor->setMinimumWidth(90);
}

void ShowQuantityFormat(QDoubleSpinBox* editor, const TDisplayQuantity& q) {
  editor->setDecimals(q.Decimals);
  editor->setSuffix(QStringLiteral(" ") + Q(q.PlainLabel()));
}

void FitDropDown(QComboBox* combo) {
  const QFontMetrics fm(combo->font());
  int longest = 0;
  for (int i = 0; i < combo->count(); ++i) {
    longest = std::max(longest, fm.horizontalAdvance(combo->itemText(i)));
  }
  combo->view()->setMinimumWidth(
      DropDownWidth(combo->width(), longest, combo->count(), combo->maxVisibleItems()));
}

}  // namespace

TFrameArea::TFrameArea(const IDesignData& designData, TLocalization& localization,
                       TAppOptions& options, TEditSession* session, QWidget* parent)
    : QWidget(parent),
      data_(designData),
      localization_(localization),
      options_(options),
      session_(session),
      ui_(std::make_unique<Ui::FrameArea>()) {
  ui_->setupUi(this);
  setFocusPolicy(Qt::ClickFocus);

  model_ = new TZonesGridModel(
      data_, [this](std::string_view key) { return localization_.GetTextUTF8(key); }, this);
  model_->NoSolutionTip = [this](int zoneIndex) {
    if (!area_ || zoneIndex < 0 || zoneIndex >= area_->ZoneCount()) return QString();
    const TZone& zone = area_->Zones(zoneIndex);
    const auto found = noSolution_.find(&zone);
    const bool notDesigned = found == noSolution_.end() || found->second.first != ZoneRunKey(zone);
    return QString::fromStdString(
        NoSolutionHint(notDesigned, notDesigned ? nullptr : found->second.second.get(),
                       project_->DesignSettings().SidelapsBySpacing(), Imperial(),
                       [this](std::string_view key) { return localization_.GetTextUTF8(key); }));
  };
  QTableView* grid = ui_->AdvStrGrZones;
  grid->setModel(model_);
  grid->setItemDelegate(new TZonesGridDelegate(grid));
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  grid->setTabKeyNavigation(true);
  grid->setWordWrap(false);
  grid->verticalHeader()->setMinimumSectionSize(5);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  // A new zone count resets the grid: the current cell stays where it was, inside the grid.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this, grid] {
    const QModelIndex current = grid->currentIndex();
    if (current.isValid()) lastCell_ = {current.row(), current.column()};
  });
  connect(model_, &QAbstractItemModel::modelReset, this, [this, grid] {
    LayoutGrid();
    if (lastCell_.first >= 0 && model_->ZoneCount() > 0) {
      grid->setCurrentIndex(
          model_->index(lastCell_.first, std::min(lastCell_.second, model_->columnCount() - 1)));
    }
  });
  connect(model_, &TZonesGridModel::RestrictionToggled, this,
          [grid](const QModelIndex& index) { grid->setCurrentIndex(index); });
  connect(model_, &TZonesGridModel::EditFailed, this, [this](const QString& message) {
    LocMessageDlg(localization_, message, TMsgDlgType::Error, 0, {TMsgDlgBtn::OK});
  });
  connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFrameArea::UpdateActions);
  connect(model_, &QAbstractItemModel::dataChanged, this, &TFrameArea::UpdateActions);

  lateralBox_ = new TLoadGraphicBox(ui_->TabLateralLoad);
  lateralBox_->setObjectName(QStringLiteral("PbLateralLoad"));
  ui_->LayoutLateral->addWidget(lateralBox_);
  upliftBox_ = new TLoadGraphicBox(ui_->TabUpliftLoad);
  upliftBox_->setObjectName(QStringLiteral("PbUpliftLoad"));
  ui_->LayoutUplift->addWidget(upliftBox_);
  ui_->TabLoads->setMaximumHeight(220);
  // The grid takes the height it needs (up to its rows), the rest stays below the button.
  ui_->LayoutGrid->setStretch(0, 100);
  ui_->LayoutGrid->addStretch(1);
  ui_->AdvEdPanelMoments->setMinimumWidth(240);
  ui_->AdvStrGrZones->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

  momentsGrid_ = new TPanelMomentsDropDown(this);
  connect(momentsGrid_, &TPanelMomentsDropDown::MomentTyped, this, &TFrameArea::PanelMomentEdited);

  for (QDoubleSpinBox* editor :
       {ui_->AdvEdAreaLength, ui_->AdvEdAreaWidth, ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo,
        ui_->AdvEdSidelapsInc, ui_->AdvEdSuppConstSpacing, ui_->AdvEdSuppConstThick}) {
    SetUpNumberEditor(editor);
  }
  // The fixed lists show their longest item; the catalog lists at least ten characters.
  for (QComboBox* combo : {ui_->TntCbZoneDir, ui_->TntCbSuppConstruction, ui_->TntCbPanelType}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  for (QComboBox* combo : {ui_->TntCbDeckPanel, ui_->TntCbPanelWidth}) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(10);
  }
  CreateActions();
  ConnectEditors();

  options_.AddObserver(this, BindObserverEvent<&TFrameArea::OptionsChanged>(this));
  localization_.AddObserver(this, BindObserverEvent<&TFrameArea::LocalizationChanged>(this));
  Relabel();
  FullRefresh();
}

TFrameArea::~TFrameArea() {
  Unbind(false);
  options_.RemoveObservers(this);
  localization_.RemoveObservers(this);
}

QTableView* TFrameArea::ZonesGrid() const {
  return ui_->AdvStrGrZones;
}

bool TFrameArea::Imperial() const {
  return options_.ImperialUnits();
}

QString TFrameArea::Text(const char* key) const {
  return localization_.GetText(key);
}

void TFrameArea::CreateActions() {
  auto make = [this](const char* name, const QIcon& icon, void (TFrameArea::*slot)()) {
    auto* action = new QAction(icon, QString(), this);
    action->setObjectName(QString::fromLatin1(name));
    if (slot) connect(action, &QAction::triggered, this, slot);
    return action;
  };
  QStyle* s = style();
  acSplitZone_ = make("AcSplitZone", SplitIcon(), &TFrameArea::SplitZone);
  acDeleteZone_ =
      make("AcDeleteZone", s->standardIcon(QStyle::SP_TrashIcon), &TFrameArea::DeleteZone);
  acCopyZoneRestr_ = make("AcCopyZoneRestr", RestrictionsIcon(), &TFrameArea::CopyRestrictions);
  acOptimize_ = make("AcOptimize", s->standardIcon(QStyle::SP_MediaPlay), &TFrameArea::Optimize);
  acOtherSolutions_ =
      make("AcOtherSolutions", s->standardIcon(QStyle::SP_FileDialogDetailedView), nullptr);
  acResetSolution_ = make("AcResetSolution", s->standardIcon(QStyle::SP_BrowserReload),
                          &TFrameArea::ResetSolution);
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

  connect(ui_->TntBtnOptimize, &QPushButton::clicked, acOptimize_, &QAction::trigger);
  connect(ui_->TntBtnDeflection, &QPushButton::clicked, acDeflection_, &QAction::trigger);

  acCopyGrid_ = new QAction(this);
  acCopyGrid_->setObjectName(QStringLiteral("AcCopyZones"));
  acCopyGrid_->setShortcut(QKeySequence::Copy);
  acCopyGrid_->setShortcutContext(Qt::WidgetShortcut);
  ui_->AdvStrGrZones->addAction(acCopyGrid_);
  connect(acCopyGrid_, &QAction::triggered, this, &TFrameArea::CopyGrid);
}

void TFrameArea::ConnectEditors() {
  for (QDoubleSpinBox* editor :
       {ui_->AdvEdAreaLength, ui_->AdvEdAreaWidth, ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo,
        ui_->AdvEdSidelapsInc, ui_->AdvEdSuppConstSpacing, ui_->AdvEdSuppConstThick}) {
    connect(editor, &QDoubleSpinBox::editingFinished, this,
            [this, editor] { StoreNumber(editor); });
  }
  auto onChoice = [this](QComboBox* combo, auto store) {
    connect(combo, &QComboBox::activated, this, [this, store](int index) {
      if (!area_) return;
      RunCommand([&] { store(index); });
    });
  };
  onChoice(ui_->TntCbZoneDir,
           [this](int i) { area_->SetZoneOrientation(static_cast<TZoneOrientation>(i)); });
  onChoice(ui_->TntCbSuppConstruction,
           [this](int i) { area_->SetSupportType(static_cast<TSupportType>(i)); });
  onChoice(ui_->TntCbPanelType, [this](int i) { area_->SetPanelType(static_cast<TPanelType>(i)); });
  onChoice(ui_->TntCbDeckPanel, [this](int i) {
    if (i >= 0 && i < static_cast<int>(panels_.size())) SetAreaDeckPanel(*area_, panels_[i], data_);
  });
  onChoice(ui_->TntCbPanelWidth, [this](int i) {
    area_->SetPanelWidth(i >= 0 && i < static_cast<int>(panelWidths_.size()) ? panelWidths_[i] : 0);
  });
  connect(ui_->LMDDockBtnPanelMoments, &QToolButton::clicked, this,
          &TFrameArea::ShowPanelMomentsGrid);
}

// ---- binding and notifications ----

void TFrameArea::BindArea(TDiaProject* project, int areaIndex) {
  // The shown area may have been deleted before the page heard of it (the window that rebinds
  // the page can be told first): drop it without touching it.
  if (area_ && project_ && project_->Deck().IndexOfArea(area_) < 0) Unbind(true);
  TArea* area = nullptr;
  if (project && areaIndex >= 0 && areaIndex < project->Deck().AreaCount()) {
    area = &project->Deck().Areas(areaIndex);
  }
  if (!area) project = nullptr;
  if (project != project_) {
    if (project_)
      project_->RemoveObserver(this, BindObserverEvent<&TFrameArea::ProjectChanged>(this));
    project_ = project;
    if (project_) project_->AddObserver(this, BindObserverEvent<&TFrameArea::ProjectChanged>(this));
  }
  if (area != area_) {
    if (area_) area_->RemoveObserver(this, BindObserverEvent<&TFrameArea::AreaChanged>(this));
    lateralBox_->SetGraphic(nullptr);
    upliftBox_->SetGraphic(nullptr);
    lateral_.reset();
    uplift_.reset();
    area_ = area;
    if (area_) {
      area_->AddObserver(this, BindObserverEvent<&TFrameArea::AreaChanged>(this));
      lateral_ = std::make_unique<TLoadDistributionGraphic>(area_, TLoadKind::Lateral);
      uplift_ = std::make_unique<TLoadDistributionGraphic>(area_, TLoadKind::Uplift);
      uplift_->SetColor(1, QColor(255, 0, 0));
      lateralBox_->SetGraphic(lateral_.get());
      upliftBox_->SetGraphic(uplift_.get());
      auto repaint = [this](TLoadDistributionGraphic&) {
        lateralBox_->update();
        upliftBox_->update();
      };
      lateral_->OnChange = repaint;
      uplift_->OnChange = repaint;
    }
  }
  FullRefresh();
}

void TFrameArea::Unbind(bool areaDestroyed) {
  if (area_ && !areaDestroyed) {
    area_->RemoveObserver(this, BindObserverEvent<&TFrameArea::AreaChanged>(this));
  }
  if (areaDestroyed) {
    if (lateral_) lateral_->ForgetArea();
    if (uplift_) uplift_->ForgetArea();
  }
  lateralBox_->SetGraphic(nullptr);
  upliftBox_->SetGraphic(nullptr);
  lateral_.reset();
  uplift_.reset();
  area_ = nullptr;
  if (project_)
    project_->RemoveObserver(this, BindObserverEvent<&TFrameArea::ProjectChanged>(this));
  project_ = nullptr;
}

void TFrameArea::ProjectChanged(TBxObservedObject* sender) {
  // The bound area's own notifications arrive through AreaChanged; other areas do not matter.
  if (dynamic_cast<TArea*>(sender) || dynamic_cast<TZone*>(sender) ||
      dynamic_cast<TPanelMomentTable*>(sender)) {
    return;
  }
  FullRefresh();
}

void TFrameArea::AreaChanged(TBxObservedObject*) {
  if (deferRefresh_) {
    refreshPending_ = true;
    return;
  }
  AreaRefresh();
}

void TFrameArea::OptionsChanged(TBxObservedObject*) {
  FullRefresh();
}

void TFrameArea::LocalizationChanged(TBxObservedObject*) {
  Relabel();
  FullRefresh();
}

// ---- refresh ----

void TFrameArea::Relabel() {
  ui_->LbAreaLength->setText(Text("G_Lb_AreaLength"));
  ui_->LbAreaWidth->setText(Text("G_Lb_AreaWidth"));
  ui_->LbZoneDir->setText(Text("G_Lb_ZoneDir"));
  ui_->LbSuppConstruction->setText(Text("G_Lb_SuppConstruction"));
  ui_->LbSuppConstSpacing->setText(Text("G_Lb_SuppConstSpacing"));
  ui_->LbSuppConstThick->setText(Text("G_Lb_SuppConstThick"));
  ui_->LbDeckPanel->setText(Text("G_Lb_DeckPanel"));
  ui_->LbPanelType->setText(Text("G_Lb_PanelType"));
  ui_->LbPanelWidth->setText(Text("G_Lb_PanelWidth"));
  ui_->LbDeflection->setText(Text("G_Lb_Deflection"));
  ui_->TntBtnDeflection->setText(Text("G_Btn_Deflection"));
  ui_->TntBtnOptimize->setText(Text("G_Btn_Optimize"));
  ui_->TabLoads->setTabText(0, Text("G_SubPage_LateralLoad"));
  ui_->TabLoads->setTabText(1, Text("G_SubPage_UpliftLoad"));
  ui_->TabLoads->setMinimumWidth(
      std::clamp(ui_->TabLoads->tabBar()->sizeHint().width() + 4, 200, 250));
  auto items = [this](QComboBox* combo, std::initializer_list<const char*> keys) {
    const int current = combo->currentIndex();
    combo->clear();
    for (const char* key : keys) combo->addItem(Text(key));
    combo->setCurrentIndex(current);
    FitDropDown(combo);
  };
  items(ui_->TntCbZoneDir, {"G_CbItem_ZoneXDir", "G_CbItem_ZoneYDir"});
  items(ui_->TntCbSuppConstruction,
        {"G_CbItem_SuppConstBarJoist", "G_CbItem_SuppConstStructSteel"});
  items(ui_->TntCbPanelType, {"G_CbItem_NestablePnls", "G_CbItem_InterlockingPnls"});
  acSplitZone_->setToolTip(Text("G_ToolBtn_SplitZone_Hint"));
  acDeleteZone_->setToolTip(Text("G_ToolBtn_DeleteZone_Hint"));
  acCopyZoneRestr_->setToolTip(Text("G_ToolBtn_CopyZoneRestr_Hint"));
  acOptimize_->setToolTip(Text("G_ToolBtn_Optimize_Hint"));
  acOtherSolutions_->setToolTip(Text("G_ToolBtn_OtherSolutions_Hint"));
  acResetSolution_->setToolTip(Text("G_ToolBtn_ResetSolution_Hint"));
  acResultTable_->setToolTip(Text("G_ToolBtn_ResultTable_Hint"));
  acProductInfo_->setToolTip(Text("G_ToolBtn_ProductInfo_Hint"));
  for (QAction* a : {acSplitZone_, acDeleteZone_, acCopyZoneRestr_, acOptimize_, acOtherSolutions_,
                     acResetSolution_, acResultTable_, acProductInfo_}) {
    a->setText(a->toolTip());
  }
}

void TFrameArea::FullRefresh() {
  if (refreshing_) return;
  // An area deleted from the deck is gone: drop it without touching it.
  if (area_ && project_ && project_->Deck().IndexOfArea(area_) < 0) Unbind(true);
  const bool imperial = Imperial();
  const TDisplayUnits units(imperial);
  const bool bySpacing = project_ && project_->DesignSettings().SidelapsBySpacing();
  const bool steel = !project_ || project_->Deck().Construction() == 0;

  ShowQuantityFormat(ui_->AdvEdAreaLength, units.PlanLength());
  ShowQuantityFormat(ui_->AdvEdAreaWidth, units.PlanLength());
  ShowQuantityFormat(ui_->AdvEdSuppConstSpacing, units.SupportSpacing());
  ShowQuantityFormat(ui_->AdvEdSuppConstThick, units.Thickness());
  for (QDoubleSpinBox* e : {ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc}) {
    if (bySpacing) {
      ShowQuantityFormat(e, units.SidelapSpacing());
    } else {
      e->setDecimals(0);
      e->setSuffix(QString());
    }
  }
  ui_->LbSidelapsFrom->setText(
      Text(bySpacing ? "G_Lb_SidelapsFrom_Spacing" : "G_Lb_SidelapsFrom_Number"));
  ui_->LbSidelapsTo->setText(
      Text(bySpacing ? "G_Lb_SidelapsTo_Spacing" : "G_Lb_SidelapsTo_Number"));
  ui_->LbSidelapsInc->setText(
      Text(bySpacing ? "G_Lb_SidelapsInc_Spacing" : "G_Lb_SidelapsInc_Number"));
  // The unit label carries its superscript as markup: "in.<sup>4</sup>/ft".
  ui_->UniHTMLbPanelMoment->setTextFormat(Qt::RichText);
  ui_->UniHTMLbPanelMoment->setText(Text("G_Lb_PanelMoment").toHtmlEscaped() +
                                    QStringLiteral(" [") + Q(units.PanelMoment().Label()) +
                                    QStringLiteral("]"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui_->AdvEdPanelMoments, ui_->LMDDockBtnPanelMoments,
                                       ui_->UniHTMLbPanelMoment, ui_->LbDeflection}) {
    w->setEnabled(steel && area_);
  }
  FillCombos();
  AreaRefresh();
}

void TFrameArea::FillCombos() {
  ui_->TntCbDeckPanel->clear();
  panels_.clear();
  panelWidths_.clear();
  ui_->TntCbPanelWidth->clear();
  if (project_ && area_) {
    panels_ = data_.Catalog().GetPanels(project_->Deck().Construction());
    for (const TDeckPanel* panel : panels_) ui_->TntCbDeckPanel->addItem(Q(panel->PanelType));
    panelWidths_ = PanelWidthChoices(data_.Catalog(), *area_);
    const TDisplayQuantity width = TDisplayUnits(Imperial()).Thickness();
    for (double w : panelWidths_) ui_->TntCbPanelWidth->addItem(Q(width.Format(w)));
  }
  FitDropDown(ui_->TntCbDeckPanel);
  FitDropDown(ui_->TntCbPanelWidth);
}

void TFrameArea::ShowNumber(QDoubleSpinBox* editor, double value) {
  editor->setValue(value);
  // What the editor shows now; a focus change without typing stores nothing.
  editor->setProperty("shownValue", editor->value());
}

void TFrameArea::AreaRefresh() {
  if (refreshing_) return;
  refreshing_ = true;
  const bool bound = area_ != nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui_->AdvEdAreaLength, ui_->AdvEdAreaWidth, ui_->TntCbZoneDir, ui_->AdvEdSidelapsFrom,
           ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc, ui_->TntCbSuppConstruction,
           ui_->AdvEdSuppConstSpacing, ui_->AdvEdSuppConstThick, ui_->TntCbDeckPanel,
           ui_->TntCbPanelType, ui_->TntCbPanelWidth, ui_->AdvStrGrZones}) {
    w->setEnabled(bound);
  }
  if (area_) {
    const bool imperial = Imperial();
    const TDisplayUnits units(imperial);
    const bool bySpacing = project_->DesignSettings().SidelapsBySpacing();
    ShowNumber(ui_->AdvEdAreaLength, units.PlanLength().ToDisplay(area_->Length()));
    ShowNumber(ui_->AdvEdAreaWidth, units.PlanLength().ToDisplay(area_->Width()));
    ui_->TntCbZoneDir->setCurrentIndex(area_->ZoneOrientation());
    if (bySpacing) {
      const TDisplayQuantity s = units.SidelapSpacing();
      ShowNumber(ui_->AdvEdSidelapsFrom, s.ToDisplay(area_->SidelapSpacingFrom()));
      ShowNumber(ui_->AdvEdSidelapsTo, s.ToDisplay(area_->SidelapSpacingTo()));
      ShowNumber(ui_->AdvEdSidelapsInc, s.ToDisplay(area_->SidelapSpacingIncrement()));
    } else {
      ShowNumber(ui_->AdvEdSidelapsFrom, area_->SidelapsFrom());
      ShowNumber(ui_->AdvEdSidelapsTo, area_->SidelapsTo());
      ShowNumber(ui_->AdvEdSidelapsInc, area_->SidelapsIncrement());
    }
    ui_->TntCbSuppConstruction->setCurrentIndex(area_->SupportType());
    ShowNumber(ui_->AdvEdSuppConstSpacing,
               units.SupportSpacing().ToDisplay(area_->SupportSpacing()));
    ShowNumber(ui_->AdvEdSuppConstThick, units.Thickness().ToDisplay(area_->SupportThickness()));
    // The lists follow the deck's construction and the area's panel: refilled first when they
    // no longer match, then the area's entries selected.
    const bool panelListed = !area_->DeckPanel() || std::find(panels_.begin(), panels_.end(),
                                                              area_->DeckPanel()) != panels_.end();
    if (panels_.empty() || !panelListed ||
        PanelWidthChoices(data_.Catalog(), *area_) != panelWidths_) {
      FillCombos();
    }
    const auto panel = std::find(panels_.begin(), panels_.end(), area_->DeckPanel());
    ui_->TntCbDeckPanel->setCurrentIndex(area_->DeckPanel() && panel != panels_.end()
                                             ? static_cast<int>(panel - panels_.begin())
                                             : -1);
    ui_->TntCbDeckPanel->setToolTip(area_->DeckPanel() ? Q(area_->DeckPanel()->PanelType)
                                                       : QString());
    ui_->TntCbPanelType->setCurrentIndex(area_->PanelType());
    int widthIndex = -1;
    for (std::size_t i = 0; i < panelWidths_.size(); ++i) {
      if (panelWidths_[i] == area_->PanelWidth()) widthIndex = static_cast<int>(i);
    }
    ui_->TntCbPanelWidth->setCurrentIndex(widthIndex);
    ui_->AdvEdPanelMoments->setText(Q(PanelMomentsLine(*area_, imperial)));
    ui_->AdvEdPanelMoments->setCursorPosition(0);
    ui_->AdvEdPanelMoments->setToolTip(ui_->AdvEdPanelMoments->text());
  } else {
    for (QDoubleSpinBox* e :
         {ui_->AdvEdAreaLength, ui_->AdvEdAreaWidth, ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo,
          ui_->AdvEdSidelapsInc, ui_->AdvEdSuppConstSpacing, ui_->AdvEdSuppConstThick}) {
      ShowNumber(e, 0);
    }
    for (QComboBox* c : {ui_->TntCbZoneDir, ui_->TntCbSuppConstruction, ui_->TntCbDeckPanel,
                         ui_->TntCbPanelType, ui_->TntCbPanelWidth}) {
      c->setCurrentIndex(-1);
    }
    ui_->AdvEdPanelMoments->clear();
  }
  model_->SetArea(project_, area_, Imperial());
  LayoutGrid();
  UpdateActions();
  refreshing_ = false;
}

namespace {

// The width of the longest text of a grid column (bold, as the failing rows show it), without
// the cells that span several columns.
int LongestText(const QTableView& grid, int column) {
  QFont bold = grid.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const QAbstractItemModel* model = grid.model();
  int width = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    if (grid.columnSpan(row, column) > 1) continue;
    width = std::max(width, metrics.horizontalAdvance(model->index(row, column).data().toString()));
  }
  return width;
}

}  // namespace

void TFrameArea::LayoutGrid() {
  QTableView* grid = ui_->AdvStrGrZones;
  grid->clearSpans();
  const int zones = model_->ZoneCount();
  for (int i = 0; i < zones; ++i) grid->setSpan(0, TZonesGridModel::ValueColumn(i), 1, 2);
  grid->setSpan(TZonesGridModel::kSpacerRow, 0, 1, model_->columnCount());
  grid->setRowHeight(TZonesGridModel::kSpacerRow, 5);
  grid->resizeColumnToContents(0);
  grid->setColumnWidth(0, grid->columnWidth(0) + 12);
  for (int c = 1; c < model_->columnCount(); ++c) {
    // Value columns grow with their longest text (a long frame fastener name) instead of
    // cutting it; the grid scrolls sideways when the zones need more room.
    grid->setColumnWidth(c, TZonesGridModel::IsRestrictionColumn(c)
                                ? kRestrictionColumnWidth
                                : std::max(kValueColumnWidth, LongestText(*grid, c) + 16));
  }
  // No taller than its rows and a scroll bar: the button stays right below the last row.
  grid->setMaximumHeight(grid->verticalHeader()->length() + 2 * grid->frameWidth() +
                         grid->horizontalScrollBar()->sizeHint().height());
}

void TFrameArea::UpdateActions() {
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
  ui_->TntBtnDeflection->setEnabled(acDeflection_->isEnabled());
}

void TFrameArea::NoteRun(const TAreaOptimization& run) {
  if (!area_) return;
  for (int i = 0; i < area_->ZoneCount() && i < static_cast<int>(run.Zones.size()); ++i) {
    const TZone& zone = area_->Zones(i);
    if (run.Zones[i] == TZoneRunOutcome::NoSolution) {
      noSolution_[&zone] = {ZoneRunKey(zone), run.Closest[static_cast<std::size_t>(i)]};
    } else if (run.Zones[i] == TZoneRunOutcome::Optimized) {
      noSolution_.erase(&zone);
    }
  }
}

void TFrameArea::SetDialogCommandsAvailable(bool available) {
  dialogsAvailable_ = available;
  UpdateActions();
}

int TFrameArea::CurrentZone() const {
  const QModelIndex current = ui_->AdvStrGrZones->currentIndex();
  return current.isValid() ? model_->ZoneOfColumn(current.column()) : -1;
}

// ---- area editors ----

void TFrameArea::StoreNumber(QDoubleSpinBox* editor) {
  if (!area_ || refreshing_) return;
  const double value = editor->value();
  if (value == editor->property("shownValue").toDouble()) return;
  const bool imperial = Imperial();
  const bool bySpacing = project_->DesignSettings().SidelapsBySpacing();
  RunCommand([&] {
    double shown = value;
    if (editor == ui_->AdvEdAreaLength) {
      shown = SetAreaSide(*area_, TAreaSide::Length, value, imperial);
    } else if (editor == ui_->AdvEdAreaWidth) {
      shown = SetAreaSide(*area_, TAreaSide::Width, value, imperial);
    } else if (editor == ui_->AdvEdSidelapsFrom) {
      shown = SetSidelapRange(*area_, TRangeField::From, value, imperial, bySpacing);
    } else if (editor == ui_->AdvEdSidelapsTo) {
      shown = SetSidelapRange(*area_, TRangeField::To, value, imperial, bySpacing);
    } else if (editor == ui_->AdvEdSidelapsInc) {
      shown = SetSidelapRange(*area_, TRangeField::Increment, value, imperial, bySpacing);
    } else if (editor == ui_->AdvEdSuppConstSpacing) {
      shown = SetSupportSpacing(*area_, value, imperial);
    } else if (editor == ui_->AdvEdSuppConstThick) {
      shown = SetSupportThickness(*area_, value, imperial);
    }
    ShowNumber(editor, shown);
  });
}

void TFrameArea::ShowPanelMomentsGrid() {
  if (!area_) return;
  const TDisplayQuantity q = TDisplayUnits(Imperial()).PanelMoment();
  QStringList moments;
  for (int gauge : TPanelMomentsDropDown::kGauges) {
    moments << Q(q.Format(area_->PanelMoments().Moment(gauge), false));
  }
  momentsGrid_->ShowBelow(ui_->AdvEdPanelMoments, moments);
}

void TFrameArea::PanelMomentEdited(int row, int gauge, const QString& text) {
  if (!area_) return;
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (ok) RunCommand([&] { SetPanelMoment(*area_, gauge, value, Imperial()); });
  // Stored with 3 decimals, or a refused value replaced by the stored moment.
  const TDisplayQuantity q = TDisplayUnits(Imperial()).PanelMoment();
  momentsGrid_->SetMomentText(row, Q(q.Format(area_->PanelMoments().Moment(gauge), false)));
}

void TFrameArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QComboBox* combo : {ui_->TntCbZoneDir, ui_->TntCbSuppConstruction, ui_->TntCbDeckPanel,
                           ui_->TntCbPanelType, ui_->TntCbPanelWidth}) {
    FitDropDown(combo);
  }
}

// ---- zone commands ----

template <class F>
void TFrameArea::RunCommand(F&& command) {
  try {
    TEditBatch batch(session_);
    command();
  } catch (const std::exception& e) {
    LocMessageDlg(localization_, QString::fromUtf8(e.what()), TMsgDlgType::Error, 0,
                  {TMsgDlgBtn::OK});
  }
}

void TFrameArea::SplitZone() {
  setFocus();  // stores a pending cell or editor value first
  if (!area_) return;
  const int zone = CurrentZone();
  RunCommand([&] {
    TWaitCursor wait;
    vzdia::SplitZone(*project_, *area_, zone, data_);
  });
}

void TFrameArea::DeleteZone() {
  setFocus();
  if (!area_) return;
  const int zone = CurrentZone();
  RunCommand([&] {
    TWaitCursor wait;
    vzdia::DeleteZone(*project_, *area_, zone, data_);
  });
}

void TFrameArea::CopyRestrictions() {
  if (!area_) return;
  const int zone = CurrentZone();
  RunCommand([&] {
    TWaitCursor wait;
    vzdia::CopyRestrictions(*project_, *area_, zone, data_);
  });
}

void TFrameArea::Optimize() {
  setFocus();
  if (!area_) return;
  // The zones change several times each during the run: the page shows them when the progress
  // window lets the event loop run, and once more at the end.
  deferRefresh_ = true;
  refreshPending_ = false;
  RunCommand([&] {
    const TAreaOptimization run =
        RunAreaOptimization(*project_, *area_, data_, localization_, session_, this, [this] {
          if (refreshPending_) {
            refreshPending_ = false;
            deferRefresh_ = false;
            AreaRefresh();
            deferRefresh_ = true;
          }
        });
    NoteRun(run);
  });
  deferRefresh_ = false;
  if (refreshPending_) AreaRefresh();
  refreshPending_ = false;
}

void TFrameArea::ResetSolution() {
  setFocus();
  if (!area_) return;
  const int zone = CurrentZone();
  if (zone < 0 || zone >= area_->ZoneCount()) return;
  RunCommand([&] { ResetToBestSolution(area_->Zones(zone)); });
}

void TFrameArea::CopyGrid() {
  if (!area_) return;
  QApplication::clipboard()->setText(
      Q(ZonesGridText(*project_, *area_, Imperial(),
                      [this](std::string_view key) { return localization_.GetTextUTF8(key); })));
}

}  // namespace vzdia
