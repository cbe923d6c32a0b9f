/*
 * Lets the user pick a DXF or DWG file as the deck's background drawing, preview it and set its
 * scale, then applies the result through a page command on OK. Import reads the file on a worker
 * thread into a shared TReading. ReadFinished takes the result on the dialog's thread, keeps it in
 * loaded_ and points preview_ at its drawing. preview_ points either into loaded_ or at the deck's
 * own drawing, and a null preview_ on OK removes the background. While the worker runs, the
 * buttons and the scale editor are disabled and Import, OK and Cancel refuse to act.
 */
#include "ui/FrmCadImportDlg.h"

#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include <optional>

#include "app/CadUseCases.h"
#include "data/AppOptions.h"
#include "data/Localization.h"
#include "graphics/CadDrawing.h"
#include "graphics/CadModel.h"
#include "graphics/CadReader.h"
#include "model/AtomicFile.h"
#include "model/Deck.h"
#include "model/DiaProject.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"
#include "ui/Prompts.h"
#include "ui/UiText.h"
#include "ui_FrmCadImportDlg.h"

namespace vzdia {

// One file read by the worker: its path in, the drawing or the reason out.
struct TFrmCadImportDlg::TReading {
  QString Path;
  // Set by the worker only on success; otherwise Error holds the exception text.
  std::unique_ptr<TChosenCad> Chosen;
  std::string Error;
};

TFrmCadImportDlg::TFrmCadImportDlg(const TPageContext& context, const TCadReader& reader,
                                   QWidget* parent)
    : QDialog(parent),
      context_(context),
      reader_(reader),
      ui_(std::make_unique<Ui::FrmCadImportDlg>()) {
  ui_->setupUi(this);
  ui_->TntLbNote->setVisible(false);
  // The default picks a file through a file dialog with separate DXF and DWG filters, starting in
  // DialogStartFolder; an empty result cancels the import.
  ChooseFile = [this] {
    const TLocalization& loc = *context_.Localization;
    const QString filter = loc.GetText("G_ImpCadDlg_Filter_Dxf") + QStringLiteral(" (*.dxf);;") +
                           loc.GetText("G_ImpCadDlg_Filter_Dwg") + QStringLiteral(" (*.dwg)");
    return QFileDialog::getOpenFileName(this, windowTitle(), DialogStartFolder(), filter);
  };
  connect(ui_->TntBtnImport, &QPushButton::clicked, this, &TFrmCadImportDlg::ImportClicked);
  connect(ui_->TntBtnClear, &QPushButton::clicked, this, &TFrmCadImportDlg::ClearClicked);
  connect(ui_->TntBtnOk, &QPushButton::clicked, this, &TFrmCadImportDlg::accept);
  connect(ui_->TntBtnCancel, &QPushButton::clicked, this, &TFrmCadImportDlg::reject);
  // A scale beyond the limits kept is set to the limit, and the user is told which.
  connect(ui_->AdvEdInchPerDU, &TNumEdit::committed, this, [this](double typed) {
    // The typed value, in display units, is checked against the unit-dependent limits, and
    // TellLimit compares the typed and kept values.
    const double kept = LimitCadScaleEditor(typed, Imperial());
    if (kept != typed) ui_->AdvEdInchPerDU->SetValue(kept);
    ui_->AdvEdInchPerDU->TellLimit(typed, kept, TextLookup(*context_.Localization));
  });
}

TFrmCadImportDlg::~TFrmCadImportDlg() {
  // A QThread must have finished before it is deleted, so a running read is waited for here.
  if (worker_ != nullptr) {
    worker_->wait();
    delete worker_;
  }
}

bool TFrmCadImportDlg::Imperial() const {
  // Without options the dialog uses imperial units.
  return context_.Options == nullptr || context_.Options->ImperialUnits();
}

TDeck& TFrmCadImportDlg::Deck() const {
  return context_.Document->Project().Deck();
}

void TFrmCadImportDlg::Prepare() {
  const TLocalization& loc = *context_.Localization;
  const auto text = [&loc](const char* key) { return loc.GetText(key); };
  setWindowTitle(text("G_ImpCadDlg_FrmTitle"));
  ui_->TntLbCad->setText(text("G_ImpCadDlg_Lb_Cad"));
  ui_->TntBtnImport->setText(text("G_ImpCadDlg_Btn_Import"));
  ui_->TntBtnClear->setText(text("G_ImpCadDlg_Btn_Clear"));
  ui_->TntLbInchPerDU->setText(
      text(Imperial() ? "G_ImpCadDlg_Lb_InchPerDU" : "G_ImpCadDlg_Lb_MmPerDU"));
  ui_->TntBtnOk->setText(text("G_Dlg_Btn_Ok"));
  ui_->TntBtnCancel->setText(text("G_Dlg_Btn_Cancel"));
  // Inches per unit need four decimals for a drawing in millimetres (0.0394); millimetres per
  // unit two.
  ui_->AdvEdInchPerDU->SetFormat(QString(), Imperial() ? 4 : 2);
  // The wide range leaves limiting to LimitCadScaleEditor on commit.
  ui_->AdvEdInchPerDU->setRange(-1e9, 1e9);
  chosenPath_.clear();
  loaded_.reset();
  // The preview starts as the deck's current drawing, which the deck owns; nothing is loaded yet.
  preview_ = Deck().CadDrawing();
  ShowScale(Deck().CadScale());
  ShowNote(preview_ != nullptr && preview_->Damage() != nullptr
               ? QString::fromStdString(CadDamageText(*preview_->Damage(), TextLookup(loc)))
               : QString());
  ShowPreview();
}

bool TFrmCadImportDlg::Execute() {
  Prepare();
  return exec() == QDialog::Accepted;
}

void TFrmCadImportDlg::ShowScale(double inchesPerUnit) {
  // The full-precision scale is kept beside the rounded value the editor shows, so accept can tell
  // whether the user changed it.
  exactScale_ = inchesPerUnit;
  ui_->AdvEdInchPerDU->SetValue(CadScaleToDisplay(inchesPerUnit, Imperial()));
  shownScale_ = ui_->AdvEdInchPerDU->value();
}

void TFrmCadImportDlg::ShowNote(const QString& note) {
  ui_->TntLbNote->setText(note);
  ui_->TntLbNote->setVisible(!note.isEmpty());
}

void TFrmCadImportDlg::SetBusy(bool busy) {
  for (QWidget* control :
       {static_cast<QWidget*>(ui_->TntBtnImport), static_cast<QWidget*>(ui_->TntBtnClear),
        static_cast<QWidget*>(ui_->TntBtnOk), static_cast<QWidget*>(ui_->TntBtnCancel),
        static_cast<QWidget*>(ui_->AdvEdInchPerDU)})
    control->setEnabled(!busy);
  if (busy) {
    // The reading note replaces any damage note; ReadFinished sets the note again on each outcome.
    ShowNote(context_.Localization->GetText("G_ImpCadDlg_Lb_Reading"));
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

void TFrmCadImportDlg::ImportClicked() {
  if (Busy()) return;
  // A missing ChooseFile or an empty path does nothing.
  const QString path = ChooseFile ? ChooseFile() : QString();
  if (path.isEmpty()) return;
  reading_ = std::make_shared<TReading>();
  reading_->Path = path;
  // The worker has its own copy of the reader and shares only what it reads into.
  worker_ = QThread::create([reading = reading_, reader = TCadReader(reader_.Options())] {
    try {
      auto chosen = std::make_unique<TChosenCad>();
      chosen->Data = ReadWholeFile(reading->Path.toStdString());
      chosen->Kind = CadKindOfFile(reading->Path);
      std::unique_ptr<TCadDrawing> drawing = reader.ReadDrawing(chosen->Data, chosen->Kind);
      // A file with nothing to draw never replaces a background by nothing.
      if (drawing && drawing->Model().Empty) throw ECadError("the drawing has nothing to draw");
      // A null drawing leaves Image empty while Chosen is still set, so the file is kept with no
      // preview.
      if (drawing) drawing->SetGrayDrawing(TDeck::kCadDrawnGray);
      chosen->Image = std::move(drawing);
      reading->Chosen = std::move(chosen);
    } catch (const std::exception& e) {
      reading->Error = e.what();
    }
  });
  // finished is emitted in the worker thread and queued to the dialog, so ReadFinished runs on the
  // dialog's thread; it is connected before start so the signal cannot be missed.
  connect(worker_, &QThread::finished, this, &TFrmCadImportDlg::ReadFinished);
  SetBusy(true);
  worker_->start();
}

void TFrmCadImportDlg::ReadFinished() {
  if (worker_ == nullptr) return;
  // The thread has already finished, so wait returns at once; deleteLater defers the deletion to
  // the event loop.
  worker_->wait();
  worker_->deleteLater();
  worker_ = nullptr;
  const std::shared_ptr<TReading> reading = std::move(reading_);
  SetBusy(false);
  const TLocalization& loc = *context_.Localization;
  if (!reading->Chosen) {
    // A file that cannot be read changes nothing: the earlier choice and preview stay. The
    // kit's reason names what is wrong or missing (a damaged file, the DWG converter).
    ShowNote(preview_ != nullptr && preview_->Damage() != nullptr
                 ? QString::fromStdString(CadDamageText(*preview_->Damage(), TextLookup(loc)))
                 : QString());
    // The error shows the localized message, the path and the reader's reason on separate lines.
    ShowError(loc, loc.GetText("G_ImpCadDlg_Msg_OpenCadErr") + QLatin1Char(' ') + reading->Path +
                       QStringLiteral("\n\n") + QString::fromUtf8(reading->Error.c_str()));
    return;
  }
  loaded_ = std::move(reading->Chosen);
  preview_ = loaded_->Image.get();
  chosenPath_ = reading->Path;
  // The drawing's own unit gives the scale; the editor's limits still apply, and are told.
  if (preview_ != nullptr) {
    // Only a drawing whose unit is known sets the scale; otherwise the previous scale stays. When
    // the displayed value exceeds the limits, the limit is converted back to a model scale and
    // shown.
    if (const std::optional<double> unit = InchesPerDrawingUnit(preview_->InsUnits())) {
      ShowScale(*unit);
      const double kept = LimitCadScaleEditor(shownScale_, Imperial());
      if (kept != shownScale_) {
        const double typed = shownScale_;
        ShowScale(CadScaleToModel(kept, Imperial()));
        ui_->AdvEdInchPerDU->TellLimit(typed, kept, TextLookup(loc));
      }
    }
  }
  // The note shows the new drawing's damage, if any, in place of the reading note.
  ShowNote(preview_ != nullptr && preview_->Damage() != nullptr
               ? QString::fromStdString(CadDamageText(*preview_->Damage(), TextLookup(loc)))
               : QString());
  ShowPreview();
}

// With no preview, OK removes the deck's background drawing.
void TFrmCadImportDlg::ClearClicked() {
  chosenPath_.clear();
  loaded_.reset();
  preview_ = nullptr;
  ShowNote(QString());
  ShowPreview();
}

void TFrmCadImportDlg::ShowPreview() {
  // Before the label is laid out its contents rectangle can be empty, so the minimum size is used.
  const QSize size = ui_->ImgPreview->contentsRect().size().isEmpty()
                         ? ui_->ImgPreview->minimumSize()
                         : ui_->ImgPreview->contentsRect().size();
  QPixmap picture(size);
  picture.fill(Qt::white);
  if (preview_ != nullptr) {
    QPainter painter(&picture);
    // Leaves a 4-pixel margin on each side: the drawing is fitted into the size less 8 in each
    // direction.
    PaintCadFitted(painter, *preview_, QRectF(QPointF(4, 4), QSizeF(size) - QSizeF(8, 8)));
  }
  ui_->ImgPreview->setPixmap(picture);
}

void TFrmCadImportDlg::accept() {
  if (Busy()) return;
  if (context_.Document == nullptr) return QDialog::accept();
  const TLocalization& loc = *context_.Localization;
  TNumEdit* editor = ui_->AdvEdInchPerDU;
  // Takes in any typed text the editor has not yet parsed.
  editor->interpretText();
  // The editor shows a few decimals: a scale the user did not touch keeps all of its digits.
  const double shown = editor->value();
  // For example, an exact scale of 0.03937 shown as 0.0394 stays 0.03937 while the editor still
  // shows 0.0394; any other shown value is converted from the display unit.
  double scale = shown == shownScale_ ? exactScale_ : CadScaleToModel(shown, Imperial());
  // An empty editor gives scale 0, which CadScaleRefusal judges like any other value.
  if (editor->cleanText().trimmed().isEmpty()) scale = 0;
  TCadExtents extents;
  // Extents are passed only when there is a drawing to check against.
  if (preview_ != nullptr) extents = preview_->Extents();
  const std::string refusal =
      CadScaleRefusal(scale, preview_ != nullptr ? &extents : nullptr, Imperial(), TextLookup(loc));
  if (!refusal.empty()) {
    ShowError(loc, QString::fromStdString(refusal));
    editor->setFocus();
    return;
  }
  TDeck& deck = Deck();
  // A false result means no change was applied, and the dialog stays open.
  const bool changed = RunPageCommand(
      context_, [&] { ChangeCadBackground(deck, loaded_.get(), preview_ == nullptr, scale); });
  if (!changed) return;
  loaded_.reset();  // the deck has the drawing now
  preview_ = deck.CadDrawing();
  QDialog::accept();
}

void TFrmCadImportDlg::reject() {
  // Cancel is refused while a read is running, as OK is.
  if (Busy()) return;
  QDialog::reject();
}

}  // namespace vzdia
