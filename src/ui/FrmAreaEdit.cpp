/*
 * Collects a deck area's template, position, sizes and colour in spin boxes and a colour combo,
 * and hands them out as a TAreaRequest. The owner calls SetImperial, SetContainedAllowed and
 * either Reset or SetRequest, then Execute, which runs Prepare and the modal loop, then reads
 * Request. OK runs CheckAreaRequest and closes only when it returns no message key. The colour
 * combo stores model colours as item data, so SetColor and Request work on that form and never on
 * the shown hex text.
 */
#include "ui/FrmAreaEdit.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "app/DisplayUnits.h"
#include "app/EditorLimits.h"
#include "data/LocalizationManager.h"
#include "graphics/DeckView.h"
#include "ui/LocMessageForm.h"
#include "ui/NumEdit.h"
#include "ui_FrmAreaEdit.h"

namespace vzdia {

namespace {

// Positions may be negative, down to minus this limit.
constexpr double kPositionLimit = 1.0e6;
constexpr double kSizeEditorLimit = 1.0e6;    // the typed value is limited on leaving the editor
// Given in RGB; ModelColor turns it into the model form before use.
constexpr std::uint32_t kFuchsia = 0xFF00FF;  // RGB

// A 24 by 14 pixel swatch with a one-pixel black frame. The rectangle is one pixel smaller than
// the pixmap so the frame's right and bottom edges stay inside it.
QIcon ColorSwatch(const QColor& color) {
  QPixmap pixmap(24, 14);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// Swaps the lowest and highest of the three colour bytes and keeps the middle one: 0x123456
// becomes 0x563412. Applying it twice gives the input back.
std::int32_t ModelColor(std::uint32_t rgb) {
  return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

}  // namespace

// The list is built once, on the first call, and shared; its order is the combo's item order.
const std::array<std::uint32_t, 40>& TFrmAreaEdit::PaletteColors() {
  static const std::array<std::uint32_t, 40> colors = {
      0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333335, 0x333333,
      0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
      0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x999999,
      0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
      0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};
  return colors;
}

TFrmAreaEdit::TFrmAreaEdit(const TLocalizationManager& localization, QWidget* parent)
    : QDialog(parent), localization_(localization), ui_(std::make_unique<Ui::FrmAreaEdit>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("FrmAreaEdit"));
  for (QDoubleSpinBox* editor : {ui_->AdvEdPosX, ui_->AdvEdPosY}) {
    editor->setRange(-kPositionLimit, kPositionLimit);
  }
  // Size editors accept values up to the wide spin-box limit while typing; LimitSize applies the
  // unit-dependent limit when editing finishes.
  for (QDoubleSpinBox* editor : {ui_->AdvEdAreaLength, ui_->AdvEdAreaWidth,
                                 ui_->AdvEdInnerAreaLength, ui_->AdvEdInnerAreaWidth}) {
    editor->setRange(0, kSizeEditorLimit);
    connect(editor, &QDoubleSpinBox::editingFinished, this, [this, editor] { LimitSize(editor); });
  }
  // Applies to every spin box in the dialog, including the position and size editors set up above.
  for (QDoubleSpinBox* editor : findChildren<QDoubleSpinBox*>()) {
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setAlignment(Qt::AlignRight);
    editor->setMinimumWidth(110);
  }
  // The palette as RGB values; each item's data is the model colour (0x00BBGGRR).
  for (std::uint32_t rgb : PaletteColors()) {
    const QColor color(QRgb{rgb});
    ui_->AdvClrSelAreaColor->addItem(ColorSwatch(color), color.name(QColor::HexRgb).toUpper(),
                                     ModelColor(rgb));
  }
  // Two placeholder template items, normal at 0 and contained at 1; Prepare gives them their
  // texts.
  ui_->TntCbTemplate->addItem(QString());
  ui_->TntCbTemplate->addItem(QString());
  connect(ui_->TntCbTemplate, &QComboBox::currentIndexChanged, this,
          &TFrmAreaEdit::TemplateChanged);
  connect(ui_->TntBtnOk, &QPushButton::clicked, this, &TFrmAreaEdit::accept);
  connect(ui_->TntBtnCancel, &QPushButton::clicked, this, &TFrmAreaEdit::reject);
  ShowMessage = [this](const QString& message) {
    LocMessageDlg(localization_, message, TMsgDlgType::Error, 0, {TMsgDlgBtn::OK});
  };
  // The fuchsia default is selected, and TemplateChanged is called once so the inner editors'
  // enabling and the picture match the initial normal template.
  SetColor(ModelColor(kFuchsia));
  TemplateChanged();
}

TFrmAreaEdit::~TFrmAreaEdit() {
  // The editors lose the focus while the base class deletes them: their signals must no longer
  // reach this object.
  for (QWidget* child : findChildren<QWidget*>()) child->disconnect(this);
}

void TFrmAreaEdit::SetImperial(bool imperial) {
  imperial_ = imperial;
}

// Zero lies inside both editor ranges, so every editor ends at exactly 0.
void TFrmAreaEdit::Reset() {
  for (QDoubleSpinBox* editor : findChildren<QDoubleSpinBox*>()) editor->setValue(0);
  SetColor(ModelColor(kFuchsia));
}

void TFrmAreaEdit::SetColor(std::int32_t color) {
  QComboBox* box = ui_->AdvClrSelAreaColor;
  // Palette entries and extra entries added earlier are found by their model colour, so an unknown
  // colour is added only once.
  int index = box->findData(color);
  if (index < 0) {
    // A colour of a project that is not in the palette is kept as an extra entry.
    const QColor qcolor = ColorFromModel(color);
    box->addItem(ColorSwatch(qcolor), qcolor.name(QColor::HexRgb).toUpper(), color);
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
}

void TFrmAreaEdit::SetRequest(const TAreaRequest& request) {
  // Any template other than Contained maps to item 0; changing the index fires TemplateChanged.
  ui_->TntCbTemplate->setCurrentIndex(request.Template == TAreaTemplate::Contained ? 1 : 0);
  ui_->AdvEdPosX->setValue(request.X);
  ui_->AdvEdPosY->setValue(request.Y);
  ui_->AdvEdAreaLength->setValue(request.Length);
  ui_->AdvEdAreaWidth->setValue(request.Width);
  ui_->AdvEdInnerAreaLength->setValue(request.InnerLength);
  ui_->AdvEdInnerAreaWidth->setValue(request.InnerWidth);
  SetColor(request.Color);
}

TAreaRequest TFrmAreaEdit::Request() const {
  TAreaRequest request;
  request.Template =
      ui_->TntCbTemplate->currentIndex() == 1 ? TAreaTemplate::Contained : TAreaTemplate::Normal;
  request.X = ui_->AdvEdPosX->value();
  request.Y = ui_->AdvEdPosY->value();
  request.Length = ui_->AdvEdAreaLength->value();
  request.Width = ui_->AdvEdAreaWidth->value();
  request.InnerLength = ui_->AdvEdInnerAreaLength->value();
  request.InnerWidth = ui_->AdvEdInnerAreaWidth->value();
  // The item data holds the model colour, not the displayed hex text.
  request.Color = ui_->AdvClrSelAreaColor->currentData().toInt();
  return request;
}

void TFrmAreaEdit::Prepare(TAreaEditMode mode) {
  const auto text = [this](const char* key) { return localization_.GetText(key); };
  ui_->LbTemplate->setText(text("G_AreaEdDlg_Lb_Template"));
  ui_->TntCbTemplate->setItemText(0, text("G_AreaEdDlg_CbItem_NormalArea"));
  ui_->TntCbTemplate->setItemText(1, text("G_AreaEdDlg_CbItem_ContainedArea"));
  ui_->LbPosX->setText(text("G_AreaEdDlg_Lb_PosX"));
  ui_->LbPosY->setText(text("G_AreaEdDlg_Lb_PosY"));
  ui_->LbAreaLength->setText(text("G_AreaEdDlg_Lb_AreaLength"));
  ui_->LbAreaWidth->setText(text("G_AreaEdDlg_Lb_AreaWidth"));
  ui_->LbInnerAreaLength->setText(text("G_AreaEdDlg_Lb_InnerAreaLength"));
  ui_->LbInnerAreaWidth->setText(text("G_AreaEdDlg_Lb_InnerAreaWidth"));
  ui_->LbColor->setText(text("G_AreaEdDlg_Lb_Color"));
  ui_->TntBtnOk->setText(text("G_Dlg_Btn_Ok"));
  ui_->TntBtnCancel->setText(text("G_Dlg_Btn_Cancel"));
  // The template is set back to normal here and TemplateChanged is called directly, since
  // setCurrentIndex emits no signal when item 0 is already current.
  ui_->TntCbTemplate->setCurrentIndex(0);
  TemplateChanged();
  // Editors show the plan-length unit's label as a suffix and use its decimals; the values
  // themselves are not converted.
  const TDisplayQuantity unit = TDisplayUnits(imperial_).PlanLength();
  const QString suffix = QLatin1Char(' ') + QString::fromStdString(unit.PlainLabel());
  for (TNumEdit* editor : findChildren<TNumEdit*>()) editor->SetFormat(suffix, unit.Decimals);
  const bool add = mode == TAreaEditMode::Add;
  setWindowTitle(text(add ? "G_AreaEdDlg_FrmTitle_AddArea" : "G_AreaEdDlg_FrmTitle_EditArea"));
  // The template can be picked only when adding and only when the owner allows contained areas.
  const bool templateEnabled = add && containedAllowed_;
  ui_->LbTemplate->setEnabled(templateEnabled);
  ui_->TntCbTemplate->setEnabled(templateEnabled);
  // In edit mode the inner sizes are zeroed, because they apply only to a contained template.
  if (!add) {
    ui_->AdvEdInnerAreaLength->setValue(0);
    ui_->AdvEdInnerAreaWidth->setValue(0);
  }
  // The dialog is resized to fit the new texts.
  adjustSize();
}

bool TFrmAreaEdit::Execute(TAreaEditMode mode) {
  Prepare(mode);
  return exec() == QDialog::Accepted;
}

void TFrmAreaEdit::TemplateChanged() {
  const bool contained = ui_->TntCbTemplate->currentIndex() == 1;
  for (QWidget* widget :
       std::initializer_list<QWidget*>{ui_->LbInnerAreaLength, ui_->AdvEdInnerAreaLength,
                                       ui_->LbInnerAreaWidth, ui_->AdvEdInnerAreaWidth}) {
    widget->setEnabled(contained);
  }
  UpdatePicture();
}

// The outer rectangle spans 10..149 by 10..109 and the inner one 45..114 by 35..84. Both are
// centred on (79.5, 59.5), which shows the contained template.
void TFrmAreaEdit::UpdatePicture() {
  const bool contained = ui_->TntCbTemplate->currentIndex() == 1;
  QPixmap pixmap(160, 120);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QBrush(QColor(0x99, 0xCC, 0xFF), Qt::BDiagPattern));
  const QRect outer(10, 10, 139, 99);
  painter.drawRect(outer);
  if (contained) {
    painter.setBrush(QBrush(QColor(0xFF, 0x99, 0x00), Qt::FDiagPattern));
    painter.drawRect(QRect(45, 35, 69, 49));
  }
  painter.end();
  ui_->LbPicture->setPixmap(pixmap);
}

void TFrmAreaEdit::LimitSize(QDoubleSpinBox* editor) {
  // The value is replaced by the result of the unit-dependent limit, so a size beyond the limit is
  // held to it when the editor is left.
  editor->setValue(LimitAreaDialogSize(editor->value(), imperial_));
}

// Maps the field named by a failed check to its editor; None yields nullptr, so no editor is
// focused.
QDoubleSpinBox* TFrmAreaEdit::Editor(TAreaRequestField field) const {
  switch (field) {
    case TAreaRequestField::Length:
      return ui_->AdvEdAreaLength;
    case TAreaRequestField::Width:
      return ui_->AdvEdAreaWidth;
    case TAreaRequestField::InnerLength:
      return ui_->AdvEdInnerAreaLength;
    case TAreaRequestField::InnerWidth:
      return ui_->AdvEdInnerAreaWidth;
    case TAreaRequestField::None:
      break;
  }
  return nullptr;
}

void TFrmAreaEdit::accept() {
  // An empty message key means every check passed.
  const TAreaRequestCheck check = CheckAreaRequest(Request());
  if (!check.MessageKey.empty()) {
    if (ShowMessage) ShowMessage(localization_.GetText(check.MessageKey));
    if (QDoubleSpinBox* editor = Editor(check.Field)) {
      editor->setFocus(Qt::OtherFocusReason);
      editor->selectAll();
    }
    return;
  }
  QDialog::accept();
}

}  // namespace vzdia
