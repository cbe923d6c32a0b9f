/*
 * Builds the deck layout page: a title, a tool bar of drawn icons, the deck view window and a
 * strip showing the pointer position and the size of a rectangle being drawn. The tool bar
 * switches the view between Select and Draw, zooms it, and runs add, redefine and delete through
 * RunPageCommand. Which of those are enabled comes from DeckLayoutActionState, fed with the page's
 * availability flag, the area count and the selection count; Refresh reapplies it after selection,
 * mode and command changes. The view gets the document's deck when a project is installed and
 * hears every model change straight from the document's changed signal.
 */
#include "ui/FrameDeckLayout.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/DisplayUnits.h"
#include "app/ProjectUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "ui/DeckViewWindow.h"
#include "ui/FrmAreaEdit.h"
#include "ui/ProjectDocument.h"

namespace vzdia {

namespace {

// A length in plan units (inches) as the plan's lengths read, with its unit.
QString PlanLengthText(int planUnits, bool imperial) {
  // Plan units are divided by kPlanUnitsPerFoot to give feet, then formatted by the plan length
  // quantity: with plan units in inches, 18 gives 1.5 feet before formatting.
  return QString::fromStdString(
      TDisplayUnits(imperial).PlanLength().Format(planUnits / double(kPlanUnitsPerFoot)));
}

enum class TIcon { Select, Draw, Add, Edit, Delete, ImportCad, ZoomIn, ZoomOut, ZoomFit };

// Small tool bar pictures drawn here, so the deck layout needs no image files.
QIcon ToolIcon(TIcon kind) {
  // Each icon is a 20 by 20 pixmap on a transparent background, the same size the tool bar's
  // setIconSize asks for.
  QPixmap pixmap(20, 20);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x20, 0x20, 0x20);
  const QColor area(0xE0, 0x40, 0x40);
  p.setPen(QPen(ink, 1.4));
  // The zoom icons share this lens, a white circle with a thick handle to the lower right; the pen
  // goes back to normal width for the mark drawn inside.
  const auto magnifier = [&p, &ink] {
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(ink, 2.5));
    p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
    p.setPen(QPen(ink, 1.4));
  };
  switch (kind) {
    case TIcon::Select: {
      QPainterPath arrow;
      arrow.moveTo(5, 2);
      arrow.lineTo(5, 16);
      arrow.lineTo(8.5, 12.5);
      arrow.lineTo(11, 18);
      arrow.lineTo(13, 17);
      arrow.lineTo(10.5, 11.5);
      arrow.lineTo(15, 11.5);
      arrow.closeSubpath();
      p.setBrush(Qt::white);
      p.drawPath(arrow);
      break;
    }
    case TIcon::Draw:
      p.setPen(QPen(ink, 1.2, Qt::DashLine));
      p.drawRect(QRectF(2.5, 4.5, 15, 11));
      p.setPen(QPen(ink, 1.4));
      p.drawLine(QPointF(14, 12), QPointF(18, 16));
      p.drawLine(QPointF(14, 16), QPointF(18, 12));
      break;
    case TIcon::Add:
    case TIcon::Edit:
    case TIcon::Delete:
      p.setBrush(area);
      p.drawRect(QRectF(1.5, 4.5, 13, 10));
      // Add, Edit and Delete share the red area rectangle and differ only in the mark over it: a
      // green plus, a blue slash or a red cross.
      if (kind == TIcon::Add) {
        p.setPen(QPen(QColor(0x10, 0x80, 0x10), 2.5));
        p.drawLine(QPointF(15, 10), QPointF(15, 19));
        p.drawLine(QPointF(10.5, 14.5), QPointF(19.5, 14.5));
      } else if (kind == TIcon::Edit) {
        p.setPen(QPen(QColor(0x20, 0x40, 0xB0), 2.5));
        p.drawLine(QPointF(10, 18), QPointF(18.5, 9.5));
      } else {
        p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2.5));
        p.drawLine(QPointF(11, 10), QPointF(18.5, 17.5));
        p.drawLine(QPointF(11, 17.5), QPointF(18.5, 10));
      }
      break;
    case TIcon::ImportCad:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 2.5, 15, 15));
      p.drawLine(QPointF(5, 15), QPointF(15, 5));
      p.drawEllipse(QRectF(5, 5, 5, 5));
      break;
    case TIcon::ZoomIn:
    case TIcon::ZoomOut:
    case TIcon::ZoomFit:
      magnifier();
      // Fit puts a small rectangle in the lens; Zoom Out gets a minus, and Zoom In adds a vertical
      // stroke to make a plus.
      if (kind == TIcon::ZoomFit) {
        p.drawRect(QRectF(5, 5.5, 6, 5));
      } else {
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        if (kind == TIcon::ZoomIn) p.drawLine(QPointF(8, 5), QPointF(8, 11));
      }
      break;
  }
  return QIcon(pixmap);
}

QAction* MakeAction(QObject* parent, const char* name, TIcon icon) {
  auto* action = new QAction(ToolIcon(icon), QString(), parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QLabel* Panel(QWidget* parent, const char* name) {
  // A placeholder until ApplyOptions sets the real texts.
  auto* label = new QLabel(QStringLiteral("0 / 0"), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::StyledPanel);
  label->setFrameShadow(QFrame::Sunken);
  // Wide enough for a five-digit value in feet on both axes, plus 12 pixels for the frame.
  label->setMinimumWidth(
      label->fontMetrics().horizontalAdvance(QStringLiteral("X: 00000.00 ft / Y: 00000.00 ft")) +
      12);
  return label;
}

}  // namespace

QString PointerText(int x, int y, bool imperial) {
  // Negative coordinates, such as -1 for none, read as zero.
  return QStringLiteral("X: ") + PlanLengthText(std::max(0, x), imperial) +
         QStringLiteral(" / Y: ") + PlanLengthText(std::max(0, y), imperial);
}

QString DrawnSizeText(int x, int y, int startX, int startY, bool imperial) {
  // A size is shown only while all four values are non-negative, that is while a rectangle is
  // being drawn; otherwise both read zero. Start (24, 36) with the pointer at (60, 12) gives 36 by
  // 24 plan units, 3 by 2 feet.
  const bool drawing = startX >= 0 && startY >= 0 && x >= 0 && y >= 0;
  return PlanLengthText(drawing ? std::abs(x - startX) : 0, imperial) + QStringLiteral(" / ") +
         PlanLengthText(drawing ? std::abs(y - startY) : 0, imperial);
}

TFrameDeckLayout::TFrameDeckLayout(const TPageContext& context, QWidget* parent)
    : TPage(context, parent),
      title_(new QLabel(this)),
      toolBar_(new QToolBar(this)),
      viewWindow_(new TDeckViewWindow(this)),
      coord_(Panel(this, "PnlDeckLayoutCoord")),
      lwCaption_(new QLabel(this)),
      lw_(Panel(this, "PnlDeckLayoutLW")),
      areaDialog_(new TFrmAreaEdit(*context.Localization, this)) {
  setObjectName(QStringLiteral("FrameDeckLayout"));
  title_->setObjectName(QStringLiteral("LbDeckLayout"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  lwCaption_->setObjectName(QStringLiteral("LbDeckLayoutLW"));
  toolBar_->setObjectName(QStringLiteral("TbDeckLayout"));
  toolBar_->setIconSize(QSize(20, 20));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

  acSelectArea_ = MakeAction(this, "AcSelectArea", TIcon::Select);
  acDrawArea_ = MakeAction(this, "AcDrawArea", TIcon::Draw);
  acAddArea_ = MakeAction(this, "AcAddArea", TIcon::Add);
  acEditArea_ = MakeAction(this, "AcEditArea", TIcon::Edit);
  acDelArea_ = MakeAction(this, "AcDelArea", TIcon::Delete);
  acImportCad_ = MakeAction(this, "AcImportCAD", TIcon::ImportCad);
  acZoomIn_ = MakeAction(this, "AcZoomIn", TIcon::ZoomIn);
  acZoomOut_ = MakeAction(this, "AcZoomOut", TIcon::ZoomOut);
  acZoomFit_ = MakeAction(this, "AcZoomFit", TIcon::ZoomFit);
  auto* modes = new QActionGroup(this);
  // The group makes Select and Draw exclusive, so checking one unchecks the other.
  for (QAction* mode : {acSelectArea_, acDrawArea_}) {
    mode->setCheckable(true);
    modes->addAction(mode);
  }
  acSelectArea_->setChecked(true);
  toolBar_->addAction(acSelectArea_);
  toolBar_->addAction(acDrawArea_);
  toolBar_->addSeparator();
  toolBar_->addAction(acAddArea_);
  toolBar_->addAction(acEditArea_);
  toolBar_->addAction(acDelArea_);
  toolBar_->addSeparator();
  toolBar_->addAction(acImportCad_);
  toolBar_->addSeparator();
  toolBar_->addAction(acZoomIn_);
  toolBar_->addAction(acZoomOut_);
  toolBar_->addAction(acZoomFit_);

  auto* info = new QHBoxLayout;
  info->setContentsMargins(0, 0, 0, 0);
  info->addWidget(coord_);
  info->addSpacing(8);
  info->addWidget(lwCaption_);
  info->addWidget(lw_);
  info->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(title_);
  layout->addWidget(toolBar_);
  layout->addWidget(viewWindow_, 1);
  layout->addLayout(info);

  connect(acSelectArea_, &QAction::triggered, this,
          [this] { viewWindow_->SetMode(TDeckViewMode::Select); });
  connect(acDrawArea_, &QAction::triggered, this,
          [this] { viewWindow_->SetMode(TDeckViewMode::Draw); });
  connect(acAddArea_, &QAction::triggered, this, &TFrameDeckLayout::AddArea);
  connect(acEditArea_, &QAction::triggered, this, &TFrameDeckLayout::RedefineArea);
  connect(acDelArea_, &QAction::triggered, this, &TFrameDeckLayout::DeleteAreas);
  connect(acImportCad_, &QAction::triggered, this, &TFrameDeckLayout::ImportCadRequested);
  connect(acZoomIn_, &QAction::triggered, viewWindow_, &TDeckViewWindow::ZoomIn);
  connect(acZoomOut_, &QAction::triggered, viewWindow_, &TDeckViewWindow::ZoomOut);
  connect(acZoomFit_, &QAction::triggered, viewWindow_, &TDeckViewWindow::ShowAllAreas);

  // A drawn rectangle is reported only while adding is allowed, the same rule that enables the Add
  // button.
  viewWindow_->CanDraw = [this] { return ActionState().Add; };
  connect(viewWindow_, &TDeckViewWindow::PointerMoved, this, &TFrameDeckLayout::PointerMoved);
  connect(viewWindow_, &TDeckViewWindow::AreaDrawn, this, &TFrameDeckLayout::AreaDrawn);
  connect(viewWindow_, &TDeckViewWindow::DeletingSelected, this,
          [this] { emit AreasAboutToBeDeleted(SelectedIndexes()); });
  connect(viewWindow_, &TDeckViewWindow::SelectionChanged, this, &TFrameDeckLayout::Refresh);
  connect(viewWindow_, &TDeckViewWindow::ModeChanged, this, [this] {
    const bool select = viewWindow_->View().Mode() == TDeckViewMode::Select;
    (select ? acSelectArea_ : acDrawArea_)->setChecked(true);
    Refresh();
  });

  // Drags and the Delete key in the view go through the same page command runner as the tool bar
  // commands.
  viewWindow_->RunCommand = PageCommandRunner(context_);
  // The plan repaints at once on every change of the model, as the document tells it.
  connect(context_.Document, &TProjectDocument::changed, this,
          [this](const TDocumentChange& change) {
            if (change.What == TDocumentChange::Kind::ModelChanged)
              viewWindow_->View().ModelChanged(change.Sender);
          });
  ProjectInstalled();
  Follow();
}

TFrameDeckLayout::~TFrameDeckLayout() {
  // The view holds the deck without owning it; detaching here stops it from reaching the deck once
  // the page is gone.
  viewWindow_->SetDeck(nullptr);
}

void TFrameDeckLayout::ProjectInstalled() {
  // The previous project still exists here; the view leaves it and shows the new deck.
  viewWindow_->SetDeck(&Deck());
}

TDeck& TFrameDeckLayout::Deck() const {
  return context_.Document->Project().Deck();
}

bool TFrameDeckLayout::Imperial() const {
  return context_.Options->ImperialUnits();
}

void TFrameDeckLayout::SetCommandsAvailable(bool available) {
  commandsAvailable_ = available;
  Refresh();
}

TDeckLayoutActionState TFrameDeckLayout::ActionState() const {
  return DeckLayoutActionState(commandsAvailable_, Deck().AreaCount(),
                               viewWindow_->View().SelectedCount());
}

void TFrameDeckLayout::Refresh() {
  const TDeckLayoutActionState state = ActionState();
  acAddArea_->setEnabled(state.Add);
  acEditArea_->setEnabled(state.Redefine);
  acDelArea_->setEnabled(state.Delete);
}

void TFrameDeckLayout::ApplyOptions() {
  const TAppOptions& options = *context_.Options;
  TDeckView& view = viewWindow_->View();
  // The grid is shown exactly when snapping is on; both follow the one option.
  view.SetGridVisible(options.SnapToGrid());
  view.SetSnapToGrid(options.SnapToGrid());
  const double res = options.GridRes();
  // A non-finite grid resolution gives spacing 0; a finite one is clamped to plus or minus
  // kDefaultPlanSize and rounded, so 11.6 gives 12.
  const int spacing = std::isfinite(res)
                          ? static_cast<int>(std::lround(
                                std::clamp(res, -1.0 * kDefaultPlanSize, 1.0 * kDefaultPlanSize)))
                          : 0;
  view.SetGridSpacing(spacing, spacing);
  areaDialog_->SetImperial(Imperial());
  // Both status panels are reset to their idle texts in the current units: pointer at 0 / 0 and no
  // rectangle.
  coord_->setText(PointerText(0, 0, Imperial()));
  lw_->setText(DrawnSizeText(-1, -1, -1, -1, Imperial()));
}

void TFrameDeckLayout::Localize() {
  const auto text = [this](const char* key) { return context_.Localization->GetText(key); };
  title_->setText(text("G_Lb_DeckLayout"));
  lwCaption_->setText(text("G_Lb_DeckLayoutLW"));
  acSelectArea_->setToolTip(text("G_ToolBtn_SelectArea_Hint"));
  acDrawArea_->setToolTip(text("G_ToolBtn_DrawArea_Hint"));
  acAddArea_->setToolTip(text("G_ToolBtn_AddArea_Hint"));
  acEditArea_->setToolTip(text("G_ToolBtn_EditArea_Hint"));
  acDelArea_->setToolTip(text("G_ToolBtn_DelArea_Hint"));
  acImportCad_->setToolTip(text("G_ToolBtn_ImportCAD_Hint"));
  acZoomIn_->setToolTip(text("G_ToolBtn_ZoomIn_Hint"));
  acZoomOut_->setToolTip(text("G_ToolBtn_ZoomOut_Hint"));
  acZoomFit_->setToolTip(text("G_ToolBtn_ZoomFit_Hint"));
  for (QAction* action : {acSelectArea_, acDrawArea_, acAddArea_, acEditArea_, acDelArea_,
                          acImportCad_, acZoomIn_, acZoomOut_, acZoomFit_}) {
    // Each action's text is set from its freshly localized tooltip.
    action->setText(action->toolTip());
  }
  // Options are applied again so the unit texts of the panels and the dialog follow.
  ApplyOptions();
}

void TFrameDeckLayout::PointerMoved(int x, int y, int startX, int startY) {
  coord_->setText(PointerText(x, y, Imperial()));
  lw_->setText(DrawnSizeText(x, y, startX, startY, Imperial()));
}

void TFrameDeckLayout::AddArea() {
  // The rule behind the button's enabled state is checked again before the dialog opens.
  if (!ActionState().Add) return;
  areaDialog_->Reset();
  RunAddArea();
}

void TFrameDeckLayout::AreaDrawn(std::int32_t color, double length, double width, double x,
                                 double y) {
  if (!ActionState().Add) return;
  const TDisplayQuantity unit = TDisplayUnits(Imperial()).PlanLength();
  TAreaRequest request;
  request.Color = color;
  // The view reports feet; the dialog takes display units, converted by the plan length quantity.
  request.Length = unit.ToDisplay(length);
  request.Width = unit.ToDisplay(width);
  request.X = unit.ToDisplay(x);
  request.Y = unit.ToDisplay(y);
  areaDialog_->SetRequest(request);
  RunAddArea();
}

void TFrameDeckLayout::RunAddArea() {
  // Recomputed from the project on each add, so the dialog reflects the project as it is now.
  areaDialog_->SetContainedAllowed(ContainedTemplateAllowed(context_.Document->Project()));
  if (!areaDialog_->Execute(TAreaEditMode::Add)) return;
  // The area is added only after the dialog is accepted, as one page command built from the
  // dialog's final request.
  RunPageCommand(context_, [this] {
    vzdia::AddArea(context_.Document->Project(), areaDialog_->Request(), *context_.Data,
                   Imperial());
  });
  Refresh();
}

void TFrameDeckLayout::RedefineArea() {
  if (!ActionState().Redefine) return;
  // The first selected area is the one edited; its values fill the dialog in display units.
  TArea* area = viewWindow_->View().Selected(0);
  const TDisplayQuantity unit = TDisplayUnits(Imperial()).PlanLength();
  TAreaRequest request;
  request.Color = area->Color();
  request.Length = unit.ToDisplay(area->Length());
  request.Width = unit.ToDisplay(area->Width());
  request.X = unit.ToDisplay(area->PositionX());
  request.Y = unit.ToDisplay(area->PositionY());
  areaDialog_->SetRequest(request);
  if (!areaDialog_->Execute(TAreaEditMode::Edit)) return;
  // The project may have been replaced while the dialog was open.
  if (Deck().IndexOfArea(area) < 0) return;
  // The area was confirmed above to still be in the deck, and the lambda runs within this call.
  RunPageCommand(context_, [&] { vzdia::RedefineArea(*area, areaDialog_->Request(), Imperial()); });
}

QList<int> TFrameDeckLayout::SelectedIndexes() const {
  QList<int> indexes;
  for (const TArea* area : viewWindow_->View().Selection()) {
    const int index = Deck().IndexOfArea(area);
    // Areas no longer in the deck are left out rather than reported as -1.
    if (index >= 0) indexes.append(index);
  }
  return indexes;
}

void TFrameDeckLayout::DeleteAreas() {
  if (!ActionState().Delete) return;
  // Emitted while the areas still exist, so listeners can let go of what refers to them first.
  emit AreasAboutToBeDeleted(SelectedIndexes());
  // The selection is copied so the command works on a fixed list of areas.
  const std::vector<TArea*> selected = viewWindow_->View().Selection();
  RunPageCommand(context_, [&] { vzdia::DeleteAreas(context_.Document->Project(), selected); });
  // Cleared after the deletion so the view keeps no pointer to a deleted area.
  viewWindow_->View().ClearSelection();
  Refresh();
}

}  // namespace vzdia
