/*
 * Shows one area of a bound document: editable chord area, wind load and seismic load, plus the
 * derived moment of inertia and deflections as text. Bind attaches the dialog to a document and an
 * area index, sets the rich-text labels and editor units, listens for document changes and fills
 * the values. An edit commits through Store as a document command. A document change schedules a
 * deferred Refresh, or closes the dialog once the area no longer exists. Execute wraps exec
 * between Bind and Unbind even when exec throws, and the destructor unbinds as well.
 */
#include "ui/FrmDeflectionCalcDlg.h"

#include <QLineEdit>

#include "app/QtStrings.h"
#include "app/ResultTexts.h"
#include "data/LocalizationManager.h"
#include "model/Area.h"
#include "model/Deck.h"
#include "ui/NumEdit.h"
#include "ui/ProjectDocument.h"
#include "ui/UiText.h"
#include "ui_FrmDeflectionCalcDlg.h"

namespace vzdia {

namespace {

// The three editable inputs, walked in the same order for setup and for units.
constexpr TDeflectionInput kInputs[] = {TDeflectionInput::ChordArea, TDeflectionInput::WindLoad,
                                        TDeflectionInput::SeismicLoad};

}  // namespace

TFrmDeflectionCalcDlg::TFrmDeflectionCalcDlg(const TLocalizationManager& localization,
                                             QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      ui_(std::make_unique<Ui::FrmDeflectionCalcDlg>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("FrmDeflectionCalcDlg"));
  for (TDeflectionInput input : kInputs) {
    TNumEdit* editor = Editor(input);
    // Beyond its limit a value is kept at the limit and told (LimitDeflectionInput).
    editor->setRange(0, 1e12);
    connect(editor, &TNumEdit::committed, this,
            [this, input](double value) { Store(input, value); });
  }
  connect(ui_->TntBtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmDeflectionCalcDlg::~TFrmDeflectionCalcDlg() {
  Unbind();
}

TNumEdit* TFrmDeflectionCalcDlg::Editor(TDeflectionInput input) const {
  // SeismicLoad, and any value outside the three cases, yields the seismic editor.
  switch (input) {
    case TDeflectionInput::ChordArea:
      return ui_->AdvEdAngleArea;
    case TDeflectionInput::WindLoad:
      return ui_->AdvEdWindLoad;
    case TDeflectionInput::SeismicLoad:
      break;
  }
  return ui_->AdvEdSeismicLoad;
}

// The area is looked up by index on every call, so an index that is negative, or past the deck's
// current area count, gives null.
TArea* TFrmDeflectionCalcDlg::Area() const {
  if (document_ == nullptr) return nullptr;
  TDeck& deck = document_->Project().Deck();
  return areaIndex_ >= 0 && areaIndex_ < deck.AreaCount() ? &deck.Areas(areaIndex_) : nullptr;
}

void TFrmDeflectionCalcDlg::Bind(TProjectDocument& document, int areaIndex, bool imperial) {
  // Unbinding first drops the connection to any earlier document, so a second Bind leaves a single
  // connection.
  Unbind();
  document_ = &document;
  areaIndex_ = areaIndex;
  imperial_ = imperial;
  const auto T = [this](const char* key) { return localization_.GetText(key); };
  const auto rich = [&](const char* key, const QString& symbol) {
    // Translated text is HTML-escaped because the labels are shown as rich text with <sub> markup;
    // the symbol itself is inserted unescaped.
    return T(key).toHtmlEscaped() + QLatin1Char(' ') + symbol;
  };
  // The load case of a subscript in the user's language ("wind", "Wind", "vent").
  const auto word = [&](const char* key, const char* english) {
    const QString text = T(key);
    // When the lookup returns nothing or returns the key itself, the English word is used instead.
    return (text.isEmpty() || text == QLatin1String(key) ? QString::fromUtf8(english) : text)
        .toHtmlEscaped();
  };
  const QString wind = QStringLiteral("<sub>%1</sub>").arg(word("G_DeflectDlg_Sub_Wind", "wind"));
  const QString seismic =
      QStringLiteral("<sub>%1</sub>").arg(word("G_DeflectDlg_Sub_Seismic", "seismic"));
  setWindowTitle(T("G_DeflectDlg_FrmTitle"));
  ui_->TntGbDeflection->setTitle(T("G_DeflectDlg_Lb_Deflection"));
  const QString delta = QString(QChar(0x0394));
  ui_->TntLbAngleArea->setText(rich("G_DeflectDlg_Lb_AngleArea", QStringLiteral("A")));
  ui_->TntLbMomInertia->setText(rich("G_DeflectDlg_Lb_MomInertia", QStringLiteral("I")));
  ui_->TntLbWindLoad->setText(rich("G_DeflectDlg_Lb_WindLoad", QStringLiteral("W") + wind));
  ui_->TntLbSeismicLoad->setText(rich("G_DeflectDlg_Lb_SeisLoad", QStringLiteral("W") + seismic));
  ui_->TntLbFlangeDeflWind->setText(rich("G_DeflectDlg_Lb_FlDeflWind", delta + u'f' + wind));
  ui_->TntLbWebDeflWind->setText(rich("G_DeflectDlg_Lb_WebDeflWind", delta + u'W' + wind));
  ui_->TntLbTotalDeflWind->setText(rich("G_DeflectDlg_Lb_TotDeflWind", delta + wind));
  ui_->TntLbFlangeDeflSeismic->setText(rich("G_DeflectDlg_Lb_FlDeflSeis", delta + u'f' + seismic));
  ui_->TntLbWebDeflSeismic->setText(rich("G_DeflectDlg_Lb_WebDeflSeis", delta + u'W' + seismic));
  ui_->TntLbTotalDeflSeismic->setText(rich("G_DeflectDlg_Lb_TotDeflSeis", delta + seismic));
  ui_->TntBtnClose->setText(T("G_Dlg_Btn_Close"));
  for (TDeflectionInput input : kInputs) {
    Editor(input)->SetFormat(QLatin1Char(' ') + ToQString(DeflectionInputUnit(input, imperial)),
                             DeflectionInputDecimals(input, imperial));
  }
  // The connection is made after all labels and formats are set; Refresh then fills the values
  // from the area.
  connect(document_, &TProjectDocument::changed, this, &TFrmDeflectionCalcDlg::DocumentChanged);
  Refresh();
}

void TFrmDeflectionCalcDlg::Unbind() {
  // This drops every connection from the document to this dialog, including the changed signal.
  if (document_) disconnect(document_, nullptr, this, nullptr);
  document_ = nullptr;
  areaIndex_ = -1;
}

void TFrmDeflectionCalcDlg::Execute(TProjectDocument& document, int areaIndex, bool imperial) {
  Bind(document, areaIndex, imperial);
  try {
    exec();
  } catch (...) {
    Unbind();
    throw;
  }
  Unbind();
}

void TFrmDeflectionCalcDlg::DocumentChanged(const TDocumentChange& change) {
  // StateChanged changes never cause a refresh.
  if (change.What == TDocumentChange::Kind::StateChanged) return;
  if (Area() == nullptr) {
    // Once the area no longer exists, a visible dialog closes as cancelled.
    if (isVisible()) reject();
    return;
  }
  // The changes of one command are shown once, on the next turn of the event loop.
  refresh_.Schedule();
}

void TFrmDeflectionCalcDlg::Refresh() {
  const TArea* shown = Area();
  if (!shown) return;
  const TArea& area = *shown;
  const TDisplayUnits units(imperial_);
  // Model values are converted to display units before they are shown.
  ui_->AdvEdAngleArea->SetValue(units.ChordArea().ToDisplay(area.ChordArea()));
  ui_->AdvEdWindLoad->SetValue(units.Shear().ToDisplay(area.WindLineLoad()));
  ui_->AdvEdSeismicLoad->SetValue(units.Shear().ToDisplay(area.SeismicLineLoad()));
  const TDeflectionTexts texts = DeflectionTexts(area, imperial_);
  ui_->AdvEdMomInertia->setText(ToQString(texts.MomentOfInertia));
  ui_->AdvEdFlangeDeflWind->setText(ToQString(texts.FlangeWind));
  ui_->AdvEdFlangeDeflSeismic->setText(ToQString(texts.FlangeSeismic));
  ui_->AdvEdWebDeflWind->setText(ToQString(texts.WebWind));
  ui_->AdvEdWebDeflSeismic->setText(ToQString(texts.WebSeismic));
  ui_->AdvEdTotalDeflWind->setText(ToQString(texts.TotalWind));
  ui_->AdvEdTotalDeflSeismic->setText(ToQString(texts.TotalSeismic));
}

void TFrmDeflectionCalcDlg::Store(TDeflectionInput input, double value) {
  TArea* area = Area();
  // Without a bound, existing area, the commit is ignored.
  if (!area) return;
  TNumEdit* editor = Editor(input);
  // The change runs as one command; the editor then shows the kept value, which differs from the
  // typed one when a limit applied, and TellLimit reports that.
  vzdia::RunCommand(RunCommand, [&] {
    const double kept = SetDeflectionInput(*area, input, value, imperial_);
    editor->SetValue(kept);
    editor->TellLimit(value, kept, TextLookup(localization_));
  });
}

}  // namespace vzdia
