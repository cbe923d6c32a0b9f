// The load table report of a zone: the zone's data, the design shear table of the load table
// generator as a cross table with its three corner titles, and the notes that go with it.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/QtStrings.h"
#include "app/CatalogTexts.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EnumerationTexts.h"
#include "app/LoadTable.h"
#include "engine/Exceptions.h"
#include "report/ReportBodies.h"
#include "report/ReportBuilder.h"

namespace vzdia {

namespace {

// The title of an axis (by the generator kinds 0 to 5) with its bracketed unit.
QString AxisTitle(std::uint8_t kind, bool imperial, const TTextLookup& text) {
  // Indexed by the generator kind; the bracketed unit comes from AxisUnit for the same kind.
  const char* keys[] = {"R_SupportSpacing", "R_NumSidelaps",     "R_SidelapSpacing",
                        "R_DeckThickness",  "R_FastenerPattern", "R_SidelapConnector"};
  // Kinds beyond the last key give an empty title.
  if (kind >= std::size(keys)) return {};
  return ReportVariable(QString::fromLatin1(keys[kind]), text) +
         ToQString(AxisUnit(kind, imperial));
}

}  // namespace

TReportDataSet FillTabReportData(const TDiaProject& project, const TZone& zone,
                                 const TDiaTableGenerator& generator, bool imperial,
                                 const TTextLookup& text, const TReportSources& sources) {
  const TArea* area = zone.Area();
  const TDeck& deck = project.Deck();
  // A zone outside any area cannot be placed in the report data and raises EArgumentError.
  if (area == nullptr) throw EArgumentError("The zone is not part of an area");
  const int areaIndex = deck.IndexOfArea(area);
  const int zoneIndex = area->IndexOfZone(&zone);
  // The zone's own row and its area's row of the calculation report data.
  const TReportRow areaRow =
      FillAreaData(project, imperial).at(static_cast<std::size_t>(areaIndex));
  TReportRow zoneRow;
  // The zone's row is matched by area index and 1-based zone number. When several rows match, the
  // last one wins; when none does, zoneRow stays empty and its fields read as empty.
  for (const TReportRow& row : FillZoneData(project, imperial, sources)) {
    if (row.Int(QStringLiteral("AreaID")) == areaIndex &&
        row.Int(QStringLiteral("ZoneNr")) == zoneIndex + 1) {
      zoneRow = row;
    }
  }
  TReportRow row;
  row.Set(QStringLiteral("AreaName"), areaRow.Text(QStringLiteral("AreaName")));
  for (const char* field :
       {"SuppConst", "DeckPanel", "PanelType", "SuppConstThickness", "PanelDepth", "PanelWidth"}) {
    row.Set(QString::fromLatin1(field), areaRow.Value(QString::fromLatin1(field)));
  }
  row.Set(QStringLiteral("PanelMoment"), zoneRow.Text(QStringLiteral("PanelMoment")));
  row.Set(QStringLiteral("DeckThickness"), zoneRow.Text(QStringLiteral("DeckThickness")));
  row.Set(QStringLiteral("ZoneNr"), zoneIndex + 1);
  for (const char* field :
       {"DeckThicknessGa", "DeckGauge", "FastenerPattern", "PatternDrawing", "FrameFastenerName",
        "SidelapFastenerName", "FrameFastenerIsWeld", "DiaphragmShear"}) {
    row.Set(QString::fromLatin1(field), zoneRow.Value(QString::fromLatin1(field)));
  }
  // The perimeter distance comes from the first result (0, 0); without one, NaN is passed to
  // FormatMarkup.
  const TDiaDesignResultSDI* first = generator.Result(0, 0);
  row.Set(QStringLiteral("PerimeterDist"),
          ToQString(TDisplayUnits(imperial).Thickness().FormatMarkup(first ? first->PerimeterDist
                                                                           : std::nan(""))));
  row.Set(QStringLiteral("RowTitle"), AxisTitle(generator.RowParam, imperial, text));
  row.Set(QStringLiteral("ColTitle"), AxisTitle(generator.ColParam, imperial, text));
  row.Set(QStringLiteral("CellTitle"),
          ReportVariable(QStringLiteral("R_DesignShear"), text) + ToQString(CellUnit(imperial)));
  return {row};
}

TReportDataSet FillResultTableData(const TDiaTableGenerator& generator, bool imperial) {
  TReportDataSet rows;
  for (int r = 0; r < generator.RowCount(); ++r) {
    for (int c = 0; c < generator.ColCount(); ++c) {
      // Result takes the column first and the row second; the rows come out row by row, each
      // across all columns.
      const TDiaDesignResultSDI* result = generator.Result(c, r);
      TReportRow row;
      row.Set(QStringLiteral("Row"),
              ToQString(AxisText(generator, generator.RowParam, r, imperial, false)));
      row.Set(QStringLiteral("Col"),
              ToQString(AxisText(generator, generator.ColParam, c, imperial, false)));
      // Buckling is marked only for an existing result without a setting failure. The cell text
      // comes from CellText even when the result is null.
      const bool shown = result != nullptr && !result->HasSettingFailure();
      row.Set(QStringLiteral("Value"), ToQString(CellText(*generator.Input, result, imperial)));
      row.Set(QStringLiteral("BucklingGoverns"),
              shown && BucklingGoverns(*generator.Input, *result));
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

namespace report_detail {

void BuildLoadTableBody(TBuilder& b, const TDiaProject& project, const TReportData& data,
                        const TReportOptions& options) {
  // Both the project data and the tab report data must hold at least one row; only the first is
  // read.
  const TReportRow& p = data.Project.front();
  const TReportRow& z = data.TabReport.front();
  auto T = [&](const char* key) { return b.T(key); };
  // Values may carry unit markup; names are escaped.
  auto V = [&](const TReportRow& row, const char* field) {
    // V only trims, because values may carry unit markup that must stay HTML. E also escapes, for
    // names typed by the user.
    return row.Text(QString::fromLatin1(field)).trimmed();
  };
  auto E = [&](const TReportRow& row, const char* field) {
    return report_detail::HtmlEscape(V(row, field));
  };
  const auto construction = static_cast<TDeckConstruction>(project.Deck().Construction());
  const bool steel = construction == dcSteelDeck;
  const auto method = static_cast<TDesignMethod>(p.Int(QStringLiteral("DesignMethodCode")));
  // ASD shows the omega symbol; any other method shows phi.
  const QString sym = ReportVariable(
      method == dmASD ? QStringLiteral("SC_Omega") : QStringLiteral("SC_Phi"), options.Text);
  const auto relevant = static_cast<TLoadType>(p.Int(QStringLiteral("RelevantLoads")));

  b.Heading(T("R_DesignSettings"));
  std::vector<std::vector<QString>> settings{
      {T("R_DesignMethod"), ToQString(DesignMethodReportText(method))},
      {T("R_RelevantLoads"), ToQString(LoadTypeReportText(relevant, options.Text))},
      {T("R_DeckConstruction"), ToQString(ConstructionReportText(construction, options.Text))},
      {T("R_FactorMechanical"), sym + QStringLiteral(" = ") + V(p, "SafetyRLMech")},
      {T("R_FactorWelded"), sym + QStringLiteral(" = ") + V(p, "SafetyRLWeld")},
  };
  // The buckling factor row appears only for steel deck.
  if (steel)
    settings.push_back(
        {T("R_FactorBuckling"), sym + QStringLiteral(" = ") + V(p, "SafetyBuckling")});
  b.Values(settings, {45, 55});

  b.Heading(T("R_LoadTableZoneData"));
  // The deck thickness is shown only when a gauge is set (DeckThicknessGa > 0); otherwise the cell
  // is left empty.
  const int gauge = z.Int(QStringLiteral("DeckThicknessGa"));
  std::vector<std::vector<QString>> zone{
      {T("R_Area"), V(z, "AreaName")},
      {T("R_Zone"), QString::number(z.Int(QStringLiteral("ZoneNr")))},
      {T("R_SupportConstruction"),
       ToQString(SupportTypeReportText(
           static_cast<TSupportType>(z.Int(QStringLiteral("SuppConst"))), options.Text))},
      {T("R_SupportThickness"), V(z, "SuppConstThickness")},
      {T("R_DeckPanel"), E(z, "DeckPanel")},
      {T("R_PanelType"),
       ToQString(PanelTypeReportText(static_cast<TPanelType>(z.Int(QStringLiteral("PanelType"))),
                                     options.Text))},
      {T("R_PanelWidth"), V(z, "PanelWidth")},
      {T("R_PanelDepth"), V(z, "PanelDepth")},
      {T("R_MomentOfInertia"), V(z, "PanelMoment")},
      {T("R_DeckThickness"), gauge > 0 ? V(z, "DeckGauge") : QString()},
      {T("R_FastenerPattern"), E(z, "FastenerPattern")},
      {T("R_FrameFastener"), E(z, "FrameFastenerName")},
      {T("R_SidelapConnector"), E(z, "SidelapFastenerName")},
      {T("R_DiaphragmShear"), V(z, "DiaphragmShear")},
  };
  b.Values(zone, {45, 55});
  // The fastener pattern drawing, when the row holds one, is painted 80 × 37 mm.
  const QByteArray drawing = z.Blob(QStringLiteral("PatternDrawing"));
  if (!drawing.isEmpty()) {
    b.Paragraph(b.Picture(ImagePainter(drawing), 80, 37));
  }

  // The cross table: corner titles, the column values, then one row per row value.
  QStringList rowValues, colValues;
  // The distinct row and column values are collected in order of first appearance. Because the
  // cells come row by row, the columns keep the generator's order.
  for (const TReportRow& cell : data.ResultTable) {
    if (!rowValues.contains(cell.Text(QStringLiteral("Row"))))
      rowValues << cell.Text(QStringLiteral("Row"));
    if (!colValues.contains(cell.Text(QStringLiteral("Col"))))
      colValues << cell.Text(QStringLiteral("Col"));
  }
  b.Heading(T("R_LoadTableTitle"));
  std::vector<std::vector<QString>> table;
  // The corner row holds the cell title, then the column title, padded with empty cells to the
  // full width; the column title is merged across the value columns further down.
  std::vector<QString> corner{E(z, "CellTitle")};
  corner.push_back(E(z, "ColTitle"));
  corner.resize(static_cast<std::size_t>(colValues.size()) + 1);
  table.push_back(corner);
  std::vector<QString> header{E(z, "RowTitle")};
  for (const QString& c : colValues) header.push_back(c.toHtmlEscaped());
  table.push_back(header);
  for (const QString& r : rowValues) {
    std::vector<QString> line{QStringLiteral("<b>%1</b>").arg(r.toHtmlEscaped())};
    for (const QString& c : colValues) {
      // A row and column pair without a cell shows "-". The value is inserted unescaped because it
      // may carry markup, and the last matching cell wins.
      QString value = QStringLiteral("-");
      for (const TReportRow& cell : data.ResultTable) {
        if (cell.Text(QStringLiteral("Row")) == r && cell.Text(QStringLiteral("Col")) == c) {
          value = cell.Text(QStringLiteral("Value"));
        }
      }
      line.push_back(value);
    }
    table.push_back(line);
  }
  // The notes close the table, in its last row, kept on the page of the table's last values.
  QStringList notes{QStringLiteral("<b>%1</b>").arg(T("R_Notes").toHtmlEscaped())};
  // The buckling note appears only when at least one cell was marked as governed by buckling.
  const bool marked =
      std::any_of(data.ResultTable.begin(), data.ResultTable.end(), [](const TReportRow& cell) {
        return cell.Value(QStringLiteral("BucklingGoverns")).toBool();
      });
  if (marked) notes << QString::fromStdString(BucklingNoteText(options.Text)).toHtmlEscaped();
  if (steel) notes << T("R_BucklingNote").toHtmlEscaped();
  notes << T("R_DiaShearFlexNote").toHtmlEscaped();
  notes << T("R_UpliftNote").toHtmlEscaped();
  if (steel) {
    notes << (T("R_PerimeterNote_1") + z.Text(QStringLiteral("FrameFastenerName")) +
              T("R_PerimeterNote_2") + QStringLiteral("."))
                 .toHtmlEscaped();
  } else {
    // For construction other than steel, the perimeter note also gives the perimeter distance, and
    // on a new line the diaphragm shear.
    notes
        << (T("R_PerimeterNote_1") + z.Text(QStringLiteral("FrameFastenerName"))).toHtmlEscaped() +
               QStringLiteral(", ") +
               (T("R_PerimeterNote_3") + z.Text(QStringLiteral("PerimeterDist")) +
                T("R_PerimeterNote_4"))
                   .toHtmlEscaped() +
               QStringLiteral("<br>") +
               (T("R_PerimeterNote_5") + z.Text(QStringLiteral("DiaphragmShear")) +
                QStringLiteral("."))
                   .toHtmlEscaped();
  }
  // Counts the corner, header and value rows, so the notes row appended next has index dataRows.
  const int dataRows = static_cast<int>(table.size());
  table.push_back({notes.join(QStringLiteral("<br>"))});

  const int columns = static_cast<int>(colValues.size()) + 1;
  // The first column takes 22% and the value columns share 78%; for example, 4 value columns
  // (columns = 5) get 19.5% each. max(1, …) avoids dividing by zero when there are no value
  // columns.
  std::vector<double> widths(static_cast<std::size_t>(columns), 78.0 / std::max(1, columns - 1));
  widths[0] = 22;
  QTextTable* cross = b.Table(table, widths, 2, true);
  // Without a table there is nothing to merge or align.
  if (cross == nullptr) return;
  // The column title spans all value columns, which needs at least two of them.
  if (columns > 2) cross->mergeCells(0, 1, 1, columns - 1);
  // Right-aligns every value cell and column header, that is rows 1 up to the notes row, leaving
  // column 0 with the row values as it is.
  for (int r = 1; r < dataRows; ++r) {
    for (int c = 1; c < columns; ++c) {
      QTextCursor cursor = cross->cellAt(r, c).firstCursorPosition();
      QTextBlockFormat right;
      right.setAlignment(Qt::AlignRight);
      cursor.mergeBlockFormat(right);
    }
  }
  // The notes row becomes one cell across the whole table.
  if (columns > 1) cross->mergeCells(dataRows, 0, 1, columns);
  QTextTableCell notesCell = cross->cellAt(dataRows, 0);
  QTextTableCellFormat notesFormat = notesCell.format().toTableCellFormat();
  notesFormat.setTopPadding(4);
  notesFormat.setBottomPadding(3);
  notesCell.setFormat(notesFormat);
  // Keeps the last value row on the page of the notes row, but only when there is at least one
  // value row below the corner and header rows.
  if (dataRows > 2) TBuilder::KeepRowsTogether(cross, dataRows - 1, dataRows);
}

}  // namespace report_detail

std::unique_ptr<TReport> TReport::LoadTable(const TDiaProject& project, const TZone& zone,
                                            const TDiaTableGenerator& generator,
                                            const TReportOptions& options) {
  std::unique_ptr<TReport> report(new TReport(std::make_unique<Private>()));
  report->SetProjectTexts(project, options, "R_LoadTableTitle");
  report->data_.Project = FillProjectData(project, false, options.Imperial);
  report->data_.TabReport =
      FillTabReportData(project, zone, generator, options.Imperial, options.Text, options.Sources);
  report->data_.ResultTable = FillResultTableData(generator, options.Imperial);
  // The build function holds pointers to the report's own data and to the project, so the project
  // must outlive every build of the report; the options are copied.
  const TReportData* data = &report->data_;
  const TDiaProject* p = &project;
  report->d_->build = [p, data, options](report_detail::TBuilder& b) {
    report_detail::BuildLoadTableBody(b, *p, *data, options);
  };
  return report;
}

}  // namespace vzdia
