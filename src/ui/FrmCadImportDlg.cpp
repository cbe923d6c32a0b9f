#include "ui/FrmCadImportDlg.h"

#include <QFileDialog>
#include <QPainter>
#include <QPixmap>

#include "app/CadUseCases.h"
#include "data/LocalizationManager.h"
#include "graphics/CadDrawing.h"
#include "graphics/CadModel.h"
#include "graphics/CadReader.h"
#include "model/AtomicFile.h"
#include "model/Deck.h"
#include "ui/EditSession.h"
#include "ui/LocMessageForm.h"
#include "ui/NumEdit.h"
#include "ui/Prompts.h"
#include "ui/UiText.h"
#include "ui_FrmCadImportDlg.h"

namespace vzdia {

TFrmCadImportDlg::TFrmCadImportDlg(const TLocalizationManager& localization,
                                   const TCadReader& reader, QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      reader_(reader),
      ui_(std::make_unique<Ui::FrmCadImportDlg>()) {
  ui_->setupUi(this);
  ChooseFile = [this] {
    const QString filter =
        localization_.GetText("G_ImpCadDlg_Filter_Dxf") + QStringLiteral(" (*.dxf);;") +
        localization_.GetText("G_ImpCadDlg_Filter_Dwg") + QStringLiteral(" (*.dwg)");
    return QFileDialog::getOpenFileName(this, windowTitle(), DialogStartFolder(), filter);
  };
  ShowMessage = [this](const QString& message) {
    LocMessageDlg(localization_, message, TMsgDlgType::Error, 0, {TMsgDlgBtn::OK});
  };
  connect(ui_->TntBtnImport, &QPushButton::clicked, this, &TFrmCadImportDlg::ImportClicked);
  connect(ui_->TntBtnClear, &QPushButton::clicked, this, &TFrmCadImportDlg::ClearClicked);
  connect(ui_->TntBtnOk, &QPushButton::clicked, this, &TFrmCadImportDlg::accept);
  // A scale below the smallest one kept is set to it, and the user is told.
  connect(ui_->AdvEdInchPerDU, &TNumEdit::committed, this, [this](double typed) {
    const double kept = LimitCadScale(typed);
    if (kept != typed) ui_->AdvEdInchPerDU->SetValue(kept);
    ui_->AdvEdInchPerDU->TellLimit(typed, kept, TextLookup(localization_));
  });
  connect(ui_->TntBtnCancel, &QPushButton::clicked, this, &TFrmCadImportDlg::reject);
}

TFrmCadImportDlg::~TFrmCadImportDlg() = default;

void TFrmCadImportDlg::Prepare(TDeck& deck, TEditSession* session) {
  const auto text = [this](const char* key) { return localization_.GetText(key); };
  setWindowTitle(text("G_ImpCadDlg_FrmTitle"));
  ui_->TntLbCad->setText(text("G_ImpCadDlg_Lb_Cad"));
  ui_->TntBtnImport->setText(text("G_ImpCadDlg_Btn_Import"));
  ui_->TntBtnClear->setText(text("G_ImpCadDlg_Btn_Clear"));
  ui_->TntLbInchPerDU->setText(text("G_ImpCadDlg_Lb_InchPerDU"));
  ui_->TntBtnOk->setText(text("G_Dlg_Btn_Ok"));
  ui_->TntBtnCancel->setText(text("G_Dlg_Btn_Cancel"));
  deck_ = &deck;
  session_ = session;
  chosenPath_.clear();
  loaded_.reset();
  preview_ = deck.CadDrawing();
  ui_->AdvEdInchPerDU->setValue(deck.CadScale());
  shownScale_ = ui_->AdvEdInchPerDU->value();
  ShowPreview();
}

bool TFrmCadImportDlg::Execute(TDeck& deck, TEditSession* session) {
  Prepare(deck, session);
  return exec() == QDialog::Accepted;
}

void TFrmCadImportDlg::ImportClicked() {
  const QString path = ChooseFile ? ChooseFile() : QString();
  if (path.isEmpty()) return;
  // A file that cannot be read changes nothing: the earlier choice and preview stay.
  try {
    auto chosen = std::make_unique<TChosenCad>();
    chosen->Data = ReadWholeFile(path.toStdString());
    chosen->Kind = CadKindOfFile(path);
    std::unique_ptr<TCadDrawing> drawing = reader_.ReadDrawing(chosen->Data, chosen->Kind);
    // A file with nothing to draw never replaces a background by nothing.
    if (drawing && drawing->Model().Empty) throw ECadError("the drawing has nothing to draw");
    chosen->Image = std::move(drawing);
    if (chosen->Image) chosen->Image->SetGrayDrawing(TDeck::kCadDrawnGray);
    loaded_ = std::move(chosen);
    preview_ = loaded_->Image.get();
    chosenPath_ = path;
  } catch (const std::exception& e) {
    // The kit's reason names what is wrong or missing (a damaged file, the DWG converter).
    if (ShowMessage)
      ShowMessage(localization_.GetText("G_ImpCadDlg_Msg_OpenCadErr") + QLatin1Char(' ') + path +
                  QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
  }
  ShowPreview();
}

void TFrmCadImportDlg::ClearClicked() {
  chosenPath_.clear();
  loaded_.reset();
  preview_ = nullptr;
  ShowPreview();
}

void TFrmCadImportDlg::ShowPreview() {
  const QSize size = ui_->ImgPreview->contentsRect().size().isEmpty()
                         ? ui_->ImgPreview->minimumSize()
                         : ui_->ImgPreview->contentsRect().size();
  QPixmap picture(size);
  picture.fill(Qt::white);
  if (preview_ != nullptr) {
    QPainter painter(&picture);
    PaintCadFitted(painter, *preview_, QRectF(QPointF(4, 4), QSizeF(size) - QSizeF(8, 8)));
  }
  ui_->ImgPreview->setPixmap(picture);
}

void TFrmCadImportDlg::accept() {
  if (deck_ == nullptr) return QDialog::accept();
  try {
    TEditBatch batch(session_);
    // The editor shows two decimals: a scale the user did not touch keeps all of its digits.
    const double typed = ui_->AdvEdInchPerDU->value();
    ChangeCadBackground(*deck_, loaded_.get(), preview_ == nullptr,
                        typed == shownScale_ ? deck_->CadScale() : typed);
    loaded_.reset();  // the deck has the drawing now
    preview_ = deck_->CadDrawing();
  } catch (const std::exception&) {
    if (ShowMessage)
      ShowMessage(localization_.GetText("G_ImpCadDlg_Msg_OpenCadErr") + QLatin1Char(' ') +
                  chosenPath_);
    return;
  }
  QDialog::accept();
}

}  // namespace vzdia
