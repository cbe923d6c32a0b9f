/*
 * Builds a load table for one zone. The user picks which parameter runs along the rows and which
 * along the columns, sets each axis' range or choices, and generates a grid of texts. Prepare,
 * called by Execute before the modal run, labels the widgets, loads gauges, patterns and sidelap
 * connectors from the catalog, and resets inputs, layout and grid. table_ lives only for that run.
 * Generate reads both axes through Axis, passes them to GenerateLoadTable and keeps the result in
 * grid_, which ShowGrid, Export and Report read. ShowLayout keeps radio buttons and enabled inputs
 * in step with layout_.
 */
#include "ui/FrmResultTableDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include "app/AreaUseCases.h"
#include "app/CatalogTexts.h"
#include "app/DesignData.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EditorLimits.h"
#include "data/LocalizationManager.h"
#include "model/Area.h"
#include "model/Deck.h"
#include "model/DiaProject.h"
#include "model/Zone.h"
#include "ui/NumEdit.h"
#include "ui/Prompts.h"
#include "ui/UiText.h"
#include "ui/WaitCursor.h"
#include "ui_FrmResultTableDlg.h"

namespace vzdia {

namespace {

// The five parameters, walked by the constructor to connect one radio button per parameter in each
// of the row and column groups.
constexpr TTableParam kParams[] = {TTableParam::Span, TTableParam::Sidelaps, TTableParam::Thickness,
                                   TTableParam::Patterns, TTableParam::SidelapTypes};

}  // namespace

TFrmResultTableDlg::TFrmResultTableDlg(const TLocalizationManager& localization,
                                       const IDesignData& designData, QWidget* parent)
    : QDialog(parent),
      localization_(localization),
      data_(designData),
      ui_(std::make_unique<Ui::FrmResultTableDlg>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("FrmResultTableDlg"));
  // Each of the ten radio buttons is tied to its group (rows true, columns false) and its
  // parameter; the lambda captures both by value, so ChooseParam receives them on a click.
  for (bool rows : {true, false}) {
    for (TTableParam param : kParams) {
      connect(Radio(rows, param), &QRadioButton::clicked, this,
              [this, rows, param] { ChooseParam(rows, param); });
    }
  }
  for (TNumEdit* editor : {ui_->AdvEdSpanFrom, ui_->AdvEdSpanTo, ui_->AdvEdSpanInc,
                           ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc}) {
    // A wide bound only. The real limits depend on the units and on spacing or count mode, and
    // LimitEditors applies them.
    editor->setRange(0, 1e6);
    // A commit in any one editor clamps all six span and sidelap editors.
    connect(editor, &TNumEdit::committed, this, &TFrmResultTableDlg::LimitEditors);
  }
  QTableWidget* grid = ui_->AdvStrGrResultTable;
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // Only one rectangular block of cells can be selected at a time.
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  connect(ui_->TntBtnGenerate, &QPushButton::clicked, this, &TFrmResultTableDlg::Generate);
  connect(ui_->TntBtnExportXLS, &QPushButton::clicked, this, &TFrmResultTableDlg::Export);
  connect(ui_->TntBtnExportPDF, &QPushButton::clicked, this, &TFrmResultTableDlg::Report);
  // Closing accepts the dialog; Execute then releases the table calculation.
  connect(ui_->TntBtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmResultTableDlg::~TFrmResultTableDlg() = default;

// Maps a group and a parameter to its radio button. SidelapTypes leaves the switch and takes the
// final return, as does any value the switch does not name.
QRadioButton* TFrmResultTableDlg::Radio(bool rows, TTableParam param) const {
  switch (param) {
    case TTableParam::Span:
      return rows ? ui_->TntRdBtnSpanRow : ui_->TntRdBtnSpanCol;
    case TTableParam::Sidelaps:
      return rows ? ui_->TntRdBtnSidelapsRow : ui_->TntRdBtnSidelapsCol;
    case TTableParam::Thickness:
      return rows ? ui_->TntRdBtnDeckThickRow : ui_->TntRdBtnDeckThickCol;
    case TTableParam::Patterns:
      return rows ? ui_->TntRdBtnPatternsRow : ui_->TntRdBtnPatternsCol;
    case TTableParam::SidelapTypes:
      break;
  }
  return rows ? ui_->TntRdBtnSidelapTypeRow : ui_->TntRdBtnSidelapTypeCol;
}

// Must run before the dialog is shown. The project and zone are kept as pointers, and Report
// dereferences them later. bySpacing_ decides whether the sidelap axis is a spacing with a length
// unit or a whole count.
void TFrmResultTableDlg::Prepare(const TDiaProject& project, const TZone& zone, bool imperial) {
  project_ = &project;
  zone_ = &zone;
  imperial_ = imperial;
  bySpacing_ = project.DesignSettings().SidelapsBySpacing();
  const TArea& area = *zone.Area();
  const TDeckConstruction construction = project.Deck().Construction();
  const auto T = [this](const char* key) { return localization_.GetText(key); };

  ui_->TntGbTableLayout->setTitle(T("G_ResTableDlg_Lb_TableLayout"));
  ui_->PnlRows->setTitle(T("G_ResTableDlg_Lb_Rows"));
  ui_->PnlCols->setTitle(T("G_ResTableDlg_Lb_Columns"));
  for (bool rows : {true, false}) {
    Radio(rows, TTableParam::Span)->setText(T("G_ResTableDlg_Lb_Span"));
    // The spacing or count of the connectors, as the range below names it, so that it cannot
    // be mistaken for the connector type.
    Radio(rows, TTableParam::Sidelaps)
        ->setText(bySpacing_ ? T("G_RowHdr_SidelapSpacing") : T("G_RowHdr_NumSidelaps"));
    Radio(rows, TTableParam::Thickness)->setText(T("G_ResTableDlg_Lb_DeckThick"));
    Radio(rows, TTableParam::Patterns)->setText(T("G_ResTableDlg_Lb_Patterns"));
    Radio(rows, TTableParam::SidelapTypes)->setText(T("G_ResTableDlg_Lb_SidelapsType"));
  }
  ui_->PnlParams->setTitle(QString());
  ui_->TntLbRangeFrom->setText(T("G_ResTableDlg_Lb_RangeFrom"));
  ui_->TntLbRangeTo->setText(T("G_ResTableDlg_Lb_RangeTo"));
  ui_->TntLbInc->setText(T("G_ResTableDlg_Lb_Inc"));
  ui_->TntLbSpan->setText(T("G_ResTableDlg_Lb_Span"));
  ui_->TntLbSidelaps->setText(bySpacing_ ? T("G_RowHdr_SidelapSpacing")
                                         : T("G_RowHdr_NumSidelaps"));
  ui_->TntLbDeckThick->setText(T("G_ResTableDlg_Lb_DeckThick"));
  ui_->TntLbPatterns->setText(T("G_ResTableDlg_Lb_Patterns"));
  ui_->TntLbSidelapsType->setText(T("G_ResTableDlg_Lb_SidelapsType"));
  ui_->TntLbResultTable->setText(T("G_ResTableDlg_Lb_ResultTable"));
  ui_->TntBtnGenerate->setText(T("G_ResTableDlg_Btn_Generate"));
  ui_->TntBtnExportXLS->setText(T("G_ResTableDlg_Btn_ExportXLS"));
  ui_->TntBtnExportPDF->setText(T("G_ResTableDlg_Btn_Report"));
  ui_->TntBtnExportPDF->setToolTip(T("G_ResTableDlg_Btn_ExportPDF_Hint"));
  ui_->TntBtnClose->setText(T("G_Dlg_Btn_Close"));
  const int zoneIndex = area.IndexOfZone(&zone);
  setWindowTitle(ToQString(
      ZoneDialogTitle(localization_.GetTextUTF8("G_ResTableDlg_FrmTitle"), area, zoneIndex)));

  // A fresh calculation for this zone replaces any earlier one; Generate and Report use its
  // generator.
  table_ = std::make_unique<TZoneLoadTableCalc>(data_, zone);

  // Units of the inputs.
  const TDisplayUnits units(imperial);
  const TDisplayQuantity span = units.TableSpan();
  for (TNumEdit* editor : {ui_->AdvEdSpanFrom, ui_->AdvEdSpanTo, ui_->AdvEdSpanInc}) {
    editor->SetFormat(QLatin1Char(' ') + ToQString(span.PlainLabel()), span.Decimals);
  }
  const TDisplayQuantity spacing = units.SidelapSpacing();
  for (TNumEdit* editor : {ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc}) {
    if (bySpacing_) {
      editor->SetFormat(QLatin1Char(' ') + ToQString(spacing.PlainLabel()), spacing.Decimals);
    } else {
      editor->SetFormat(QString(), 0);
    }
  }
  // The gauges of the construction in their order, 16 ga first: the index is the axis' value.
  for (QComboBox* box : {ui_->TntCbDeckThickFrom, ui_->TntCbDeckThickTo}) {
    box->clear();
    // Both combo boxes get the same list, so a combo index is a position in GaugeChoices for this
    // construction.
    for (int gauge : GaugeChoices(construction)) box->addItem(ToQString(GaugeName(gauge)));
  }

  const IProductCatalog& catalog = data_.Catalog();
  // Patterns are asked for this construction and the area's deck panel; an area without a deck
  // panel asks with ID 0. patterns_ keeps list order, so a row of the check list maps back to its
  // pattern in Axis.
  patterns_ = catalog.GetPatterns(static_cast<std::uint8_t>(construction),
                                  area.DeckPanel() ? area.DeckPanel()->ID : 0);
  connectors_ = catalog.GetSidelapFasteners();
  ui_->TntChkLstBoxPatterns->clear();
  // Every pattern starts checked, labelled with its imperial or metric form.
  for (const TFastenerPattern* pattern : patterns_) {
    auto* item = new QListWidgetItem(ToQString(imperial ? pattern->Pattern : pattern->PatternMM));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    ui_->TntChkLstBoxPatterns->addItem(item);
  }
  ui_->TntChkLstBoxSidelapTypes->clear();
  // Connectors likewise start checked, and list index i matches connectors_[i].
  for (const TSidelapFastener* connector : connectors_) {
    auto* item = new QListWidgetItem(ToQString(connector->Name));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    ui_->TntChkLstBoxSidelapTypes->addItem(item);
  }

  // Resets in order: inputs to their defaults, then the default layout, then an empty grid, so
  // ShowGrid shows the 2 × 2 placeholder and disables both exports.
  FillInputs();
  layout_ = TTableLayout{};
  ShowLayout();
  grid_.clear();
  ShowGrid();
}

// The span and sidelap ranges come from the shared defaults for the units and mode. The thickness
// range runs from the first gauge choice to the fourth (index 3).
void TFrmResultTableDlg::FillInputs() {
  const TTableAxis spans = DefaultColumnAxis(imperial_);
  ui_->AdvEdSpanFrom->SetValue(spans.From);
  ui_->AdvEdSpanTo->SetValue(spans.To);
  ui_->AdvEdSpanInc->SetValue(spans.Increment);
  const TTableAxis sidelaps = DefaultRowAxis(bySpacing_, imperial_);
  ui_->AdvEdSidelapsFrom->SetValue(sidelaps.From);
  ui_->AdvEdSidelapsTo->SetValue(sidelaps.To);
  ui_->AdvEdSidelapsInc->SetValue(sidelaps.Increment);
  ui_->TntCbDeckThickFrom->setCurrentIndex(0);
  ui_->TntCbDeckThickTo->setCurrentIndex(3);
}

// Runs modally. Afterwards table_ is released, so a later Generate returns at once.
void TFrmResultTableDlg::Execute(const TDiaProject& project, const TZone& zone, bool imperial) {
  Prepare(project, zone, imperial);
  exec();
  table_.reset();
}

// ChooseTableParam derives the new layout from the old one and the click. ShowLayout then checks
// the radio of each group from layout_, so a change it made to the other group shows too.
void TFrmResultTableDlg::ChooseParam(bool rows, TTableParam param) {
  layout_ = ChooseTableParam(layout_, rows, param);
  ShowLayout();
}

void TFrmResultTableDlg::ShowLayout() {
  for (bool rows : {true, false}) {
    // In each group the radio of the layout's parameter is checked, so the display follows layout_
    // rather than the last click.
    Radio(rows, rows ? layout_.Rows : layout_.Columns)->setChecked(true);
  }
  // A parameter's label and inputs are enabled only when TableParamInUse says the layout uses it;
  // the others stay visible but greyed.
  const auto use = [this](TTableParam param, std::initializer_list<QWidget*> widgets) {
    const bool inUse = TableParamInUse(layout_, param);
    for (QWidget* widget : widgets) widget->setEnabled(inUse);
  };
  use(TTableParam::Span, {ui_->TntLbSpan, ui_->AdvEdSpanFrom, ui_->AdvEdSpanTo, ui_->AdvEdSpanInc});
  use(TTableParam::Sidelaps,
      {ui_->TntLbSidelaps, ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc});
  use(TTableParam::Thickness,
      {ui_->TntLbDeckThick, ui_->TntCbDeckThickFrom, ui_->TntCbDeckThickTo});
  use(TTableParam::Patterns, {ui_->TntLbPatterns, ui_->TntChkLstBoxPatterns});
  use(TTableParam::SidelapTypes, {ui_->TntLbSidelapsType, ui_->TntChkLstBoxSidelapTypes});
}

// Clamps each span and sidelap editor to the limits for the units and mode; count mode uses count
// limits without a unit. TellLimit gets both the typed and the kept value, so it can tell the user
// when a value was changed.
void TFrmResultTableDlg::LimitEditors() {
  const TTextLookup text = TextLookup(localization_);
  for (TNumEdit* editor : {ui_->AdvEdSpanFrom, ui_->AdvEdSpanTo, ui_->AdvEdSpanInc}) {
    const double typed = editor->value();
    editor->SetValue(LimitTableSpan(typed, imperial_));
    editor->TellLimit(typed, editor->value(), text);
  }
  for (TNumEdit* editor : {ui_->AdvEdSidelapsFrom, ui_->AdvEdSidelapsTo, ui_->AdvEdSidelapsInc}) {
    const double typed = editor->value();
    editor->SetValue(bySpacing_ ? LimitTableSidelapSpacing(typed, imperial_)
                                : LimitTableSidelapCount(typed));
    editor->TellLimit(typed, editor->value(), text);
  }
}

// Builds one axis from the current widgets. Only the fields of the given parameter are filled; the
// others keep the TTableAxis defaults. Thickness is given as combo indices into the gauge choices.
// Patterns and connectors are the checked entries in list order, which may be none.
TTableAxis TFrmResultTableDlg::Axis(TTableParam param) const {
  TTableAxis axis;
  axis.Param = param;
  switch (param) {
    case TTableParam::Span:
      axis.From = ui_->AdvEdSpanFrom->value();
      axis.To = ui_->AdvEdSpanTo->value();
      axis.Increment = ui_->AdvEdSpanInc->value();
      break;
    case TTableParam::Sidelaps:
      axis.From = ui_->AdvEdSidelapsFrom->value();
      axis.To = ui_->AdvEdSidelapsTo->value();
      axis.Increment = ui_->AdvEdSidelapsInc->value();
      break;
    case TTableParam::Thickness:
      axis.ThicknessFrom = ui_->TntCbDeckThickFrom->currentIndex();
      axis.ThicknessTo = ui_->TntCbDeckThickTo->currentIndex();
      break;
    case TTableParam::Patterns:
      for (int i = 0; i < ui_->TntChkLstBoxPatterns->count(); ++i) {
        if (ui_->TntChkLstBoxPatterns->item(i)->checkState() == Qt::Checked) {
          axis.Patterns.push_back(patterns_[static_cast<std::size_t>(i)]);
        }
      }
      break;
    case TTableParam::SidelapTypes:
      for (int i = 0; i < ui_->TntChkLstBoxSidelapTypes->count(); ++i) {
        if (ui_->TntChkLstBoxSidelapTypes->item(i)->checkState() == Qt::Checked) {
          axis.SidelapFasteners.push_back(connectors_[static_cast<std::size_t>(i)]);
        }
      }
      break;
  }
  return axis;
}

void TFrmResultTableDlg::Generate() {
  // Does nothing before Prepare or after Execute has released the table.
  if (!table_ || !zone_) return;
  // Clamps first, so the request carries only limited values even when the last edit was not
  // committed.
  LimitEditors();
  TLoadTableRequest request;
  request.Columns = Axis(layout_.Columns);
  request.Rows = Axis(layout_.Rows);
  request.Imperial = imperial_;
  request.SidelapsBySpacing = bySpacing_;
  const TArea* area = zone_->Area();
  // The moment lookup captures the area pointer, so the zone's area must outlive the generation.
  request.PanelMoment = [area](int gauge) { return area->PanelMoments().Moment(gauge); };
  // Cleared first, so a failed generation leaves an empty grid instead of the previous table.
  grid_.clear();
  try {
    TWaitCursor wait;
    grid_ = GenerateLoadTable(table_->Generator(), request,
                              localization_.GetTextUTF8("G_ResTableDlg_TblHdr_DesignShear"));
  } catch (const EHugeTableError& e) {
    ShowGrid();
    ShowError(localization_, localization_.GetText(e.Message()));
    return;
  }
  ShowGrid();
}

// Rebuilds the grid widget from grid_. Row 0 and column 0 are headers, bold on the button colour;
// a grid that cannot be exported shows as an empty 2 × 2 placeholder. Export follows
// CanExportTable; the report also depends on the layout through CanReportTable.
void TFrmResultTableDlg::ShowGrid() {
  QTableWidget* grid = ui_->AdvStrGrResultTable;
  grid->clear();
  const bool shown = CanExportTable(grid_);
  if (!shown) {
    grid->setRowCount(2);
    grid->setColumnCount(2);
  } else {
    grid->setRowCount(static_cast<int>(grid_.size()));
    // The column count comes from the first row and is used for every row.
    grid->setColumnCount(static_cast<int>(grid_.front().size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
      for (int c = 0; c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(
            ToQString(grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
        item->setTextAlignment(Qt::AlignCenter);
        if (r == 0 || c == 0) {
          QFont font = item->font();
          font.setBold(true);
          item->setFont(font);
          item->setBackground(palette().button());
        }
        grid->setItem(r, c, item);
      }
    }
    grid->resizeColumnsToContents();
  }
  // The buckling note shows only when HasBucklingMark finds the mark in grid_; its text comes from
  // the localization.
  const bool marked = HasBucklingMark(grid_);
  ui_->TntLbBucklingNote->setText(marked ? ToQString(BucklingNoteText([this](std::string_view key) {
    return localization_.GetTextUTF8(key);
  }))
                                         : QString());
  ui_->TntLbBucklingNote->setVisible(marked);
  ui_->TntBtnExportXLS->setEnabled(shown);
  ui_->TntBtnExportPDF->setEnabled(CanReportTable(layout_, grid_));
}

// The extension chooses the format: ".csv" in any letter case writes CSV, anything else writes
// XLSX. The written grid carries the buckling note from WithBucklingNote. An Exception from the
// writer becomes an error message with the path and its reason, and the result is false.
bool TFrmResultTableDlg::ExportTo(const QString& path) {
  const TTextGrid noted = WithBucklingNote(
      grid_, [this](std::string_view key) { return localization_.GetTextUTF8(key); });
  try {
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
      ExportTableCsv(noted, path.toStdString());
    } else {
      ExportTableXlsx(noted, path.toStdString());
    }
  } catch (const Exception& e) {
    ShowError(localization_, localization_.GetText("G_ResTableDlg_Msg_ExportError") +
                                 QStringLiteral(": ") + path + QStringLiteral(" (") +
                                 ToQString(e.Message()) + QLatin1Char(')'));
    return false;
  }
  return true;
}

void TFrmResultTableDlg::Export() {
  if (!CanExportTable(grid_)) return;
  // An empty path means the file dialog was cancelled.
  const QString path = AskExportTableFile(this, localization_, QString());
  if (!path.isEmpty()) ExportTo(path);
}

void TFrmResultTableDlg::Report() {
  // ShowReport is a hook that may be unset; without it the report button does nothing.
  if (!CanReportTable(layout_, grid_) || !ShowReport) return;
  ShowReport(this, *project_, *zone_, table_->Generator());
}

}  // namespace vzdia
