#pragma once

// The data of a calculation report: one row of project data, one row per deck area and one
// row per zone (linked to its area by AreaID), each a store of named fields filled from the
// project and the design results stored in its zones. Nothing is recalculated. Almost every
// value is finished text with its unit label (labels may carry <sup> markup), so the layout
// never formats numbers itself. A field that was never set is absent (Has is false): a zone
// without a solution has only its first five fields.
//
// Picture fields: For_... hold the name of a formula picture (FormulaChoice.h),
// PatternDrawing and ConfigDrawing the bytes of a JPEG. The deck plan and the load pictures
// are painted when the report is laid out (ReportPictures.h).

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Texts.h"
#include "engine/TableGenerator.h"
#include "model/DiaProject.h"

namespace vzdia {

class TReportRow {
 public:
  void Set(const QString& name, const QVariant& value);
  bool Has(const QString& name) const;
  QVariant Value(const QString& name) const;
  // Empty, 0 or false for an absent field.
  QString Text(const QString& name) const;
  int Int(const QString& name) const;
  double Float(const QString& name) const;
  bool Bool(const QString& name) const;
  QByteArray Blob(const QString& name) const;
  // The field names in the order they were set.
  QStringList FieldNames() const;

 private:
  std::vector<std::pair<QString, QVariant>> fields_;
};

using TReportDataSet = std::vector<TReportRow>;

// Where the data sets get catalog pictures from; an unset function gives none.
struct TReportSources {
  // JPEG of the pattern drawing of the deck type (0 steel, 1 concrete-filled), panel and
  // pattern, imperial or metric as the report's units.
  std::function<QByteArray(std::uint8_t deckType, std::int32_t panelId, std::int32_t patternId)>
      PatternDrawing;
  // JPEG of a configuration drawing by its name ("CFG_0_3_2_9"); empty when there is none.
  std::function<QByteArray(const QString& name)> ConfigDrawing;
  // JPEG of a frame fastener's (frame) or a sidelap connector's drawing by catalog ID.
  std::function<QByteArray(bool frame, std::int32_t id)> FastenerDrawing;
};

struct TReportData {
  TReportDataSet Project;  // exactly one row
  TReportDataSet Areas;
  TReportDataSet Zones;
  // The load table report: one row of zone data (TabReportData) and one row per table cell
  // (ResultTableData: Row, Col, Value as texts without unit labels, "-" for no valid result).
  TReportDataSet TabReport;
  TReportDataSet ResultTable;

  // The zone rows of an area row (by AreaID), in order.
  std::vector<const TReportRow*> ZonesOf(int areaId) const;
};

// Project, area and zone data of the project in the chosen units. Raises EArgumentError for
// a project whose zones refer to no catalog records where a solution needs them.
TReportDataSet FillProjectData(const TDiaProject& project, bool longReport, bool imperial);
TReportDataSet FillAreaData(const TDiaProject& project, bool imperial);
TReportDataSet FillZoneData(const TDiaProject& project, bool imperial,
                            const TReportSources& sources = {});
TReportData BuildReportData(const TDiaProject& project, bool longReport, bool imperial,
                            const TReportSources& sources = {});

// The load table report's data of a zone and its generated table: the zone row
// (TabReportData, with RowTitle, ColTitle and CellTitle naming the axes with their bracketed
// units) and one ResultTableData row per cell.
TReportDataSet FillTabReportData(const TDiaProject& project, const TZone& zone,
                                 const TDiaTableGenerator& generator, bool imperial,
                                 const TTextLookup& text, const TReportSources& sources = {});
TReportDataSet FillResultTableData(const TDiaTableGenerator& generator, bool imperial);

// The deck thickness of a zone as every screen shows it (DeckThicknessText).
QString ReportDeckThickness(const TZone& zone, bool imperial);

// "%-W.Df": the value with D decimals and the user's decimal separator, blank-padded on the
// right to W characters (no padding for W = 0).
QString PaddedNumber(double value, int decimals, int width = 0);
// A text filled up with blanks to at least width characters.
QString PaddedText(QString text, int width);

// The proposed PDF file name: the title with " * / : < > ? \ | replaced by blanks, trimmed,
// and ".pdf".
QString ReportFileName(const std::string& projectTitle);

}  // namespace vzdia
