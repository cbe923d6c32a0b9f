/*
 * Builds load tables: a grid of design shears over two chosen axes (spans, sidelap counts or
 * spacings, thicknesses, fastener patterns or sidelap fasteners), rendered as text and exported to
 * an xlsx workbook or CSV. FillTableAxes gives the generator its column and row kinds and values
 * from a request. GenerateLoadTable then calculates every cell, and TableTexts turns the
 * generator's state into a grid with a header row and a header column. WithBucklingNote appends a
 * note row when any cell carries the buckling mark. Both exports write a ".part" file beside the
 * target and rename it over the target only once writing has succeeded.
 */
#include "app/LoadTable.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <utility>

#include <xlsxwriter.h>

#include "app/CatalogTexts.h"
#include "app/DesignData.h"
#include "app/DesignVerdict.h"
#include "app/DisplayUnits.h"
#include "app/EditorLimits.h"
#include "app/Ranges.h"
#include "data/UnitConv.h"
#include "model/Zone.h"

namespace vzdia {

namespace {

// Thickness entries step two gauges at a time from here: entry 0 is gauge 16, entry 3 gauge 22,
// entry 6 gauge 28.
constexpr int kFirstGauge = 16;

// From, To and Increment are in the display units of the table span; each passes through
// LimitTableSpan before FillRange expands them, and each value is converted to model units before
// it reaches the generator.
void FillSpans(TDiaTableGenerator& generator, const TTableAxis& axis, bool imperial) {
  const TDisplayQuantity span = TDisplayUnits(imperial).TableSpan();
  for (double value :
       FillRange(LimitTableSpan(axis.From, imperial), LimitTableSpan(axis.To, imperial),
                 LimitTableSpan(axis.Increment, imperial))) {
    generator.AddSpan(span.ToModel(value));
  }
}

void FillSidelaps(TDiaTableGenerator& generator, const TTableAxis& axis,
                  const TLoadTableRequest& request) {
  // A count axis runs over whole connector counts; only the spacing axis below needs unit
  // conversion.
  if (!request.SidelapsBySpacing) {
    for (std::int32_t count :
         FillRange(LimitTableSidelapCount(axis.From), LimitTableSidelapCount(axis.To),
                   LimitTableSidelapCount(axis.Increment))) {
      generator.AddSidelapCount(static_cast<std::uint16_t>(count));
    }
    return;
  }
  const bool imperial = request.Imperial;
  const TDisplayQuantity spacing = TDisplayUnits(imperial).SidelapSpacing();
  for (double value : FillRange(LimitTableSidelapSpacing(axis.From, imperial),
                                LimitTableSidelapSpacing(axis.To, imperial),
                                LimitTableSidelapSpacing(axis.Increment, imperial))) {
    generator.AddSidelapSpacing(spacing.ToModel(value));
  }
}

}  // namespace

// The defaults are in display units, so the metric and imperial tables start from the numbers a
// person would type in each system.
TTableAxis DefaultColumnAxis(bool imperial) {
  TTableAxis axis;
  axis.Param = TTableParam::Span;
  axis.From = imperial ? 3 : 900;
  axis.To = imperial ? 8 : 2400;
  axis.Increment = imperial ? 0.5 : 150;
  return axis;
}

// Counts run 1 to 10 in steps of 1; spacings run 3 to 36 by 3 (imperial) or 75 to 900 by 75
// (metric), in the sidelap spacing's display units.
TTableAxis DefaultRowAxis(bool sidelapsBySpacing, bool imperial) {
  TTableAxis axis;
  axis.Param = TTableParam::Sidelaps;
  if (!sidelapsBySpacing) {
    axis.From = 1;
    axis.To = 10;
    axis.Increment = 1;
  } else {
    axis.From = imperial ? 3 : 75;
    axis.To = imperial ? 36 : 900;
    axis.Increment = imperial ? 3 : 75;
  }
  return axis;
}

// The inverse of the entry-to-gauge rule: gauge 22 gives (22 - 16) / 2 = 3. An odd gauge truncates
// toward zero, so 23 also gives 3.
int ThicknessEntry(int gauge) {
  return (gauge - kFirstGauge) / 2;
}

namespace {

void FillThicknesses(TDiaTableGenerator& generator, const TTableAxis& axis,
                     const TLoadTableRequest& request) {
  // Entries are clamped to 0..6 whatever the axis asks, so only gauges 16 to 28 are ever added.
  for (int entry = std::max(axis.ThicknessFrom, 0); entry <= std::min(axis.ThicknessTo, 6);
       ++entry) {
    const int gauge = kFirstGauge + 2 * entry;
    // Without a moment function each thickness gets NaN as its panel moment.
    const double moment = request.PanelMoment ? request.PanelMoment(gauge) : std::nan("");
    generator.AddThickness(TDeckPanel::GaugeToThickness(gauge), moment);
  }
}

void FillAxis(TDiaTableGenerator& generator, const TTableAxis& axis,
              const TLoadTableRequest& request) {
  switch (axis.Param) {
    case TTableParam::Span:
      FillSpans(generator, axis, request.Imperial);
      break;
    case TTableParam::Sidelaps:
      FillSidelaps(generator, axis, request);
      break;
    case TTableParam::Thickness:
      FillThicknesses(generator, axis, request);
      break;
    case TTableParam::Patterns:
      // Patterns and sidelap fasteners are taken as given, in their order, with no range
      // expansion.
      for (const TFastenerPattern* pattern : axis.Patterns) generator.AddPattern(pattern);
      break;
    case TTableParam::SidelapTypes:
      for (const TSidelapFastener* fastener : axis.SidelapFasteners) {
        generator.AddSidelapFastener(fastener);
      }
      break;
  }
}

// A field is quoted when it holds the separator, a quote or a line break, or when it begins or
// ends with a space that a reader might trim.
bool NeedsQuotes(const std::string& field, char separator) {
  return field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos ||
         (!field.empty() && (field.front() == ' ' || field.back() == ' '));
}

// Each quote inside is doubled: a"b becomes "a""b".
std::string CsvField(const std::string& field, char separator) {
  if (!NeedsQuotes(field, separator)) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

// Sidelaps is the one parameter with two generator kinds, chosen by the request's counting mode; a
// value outside the enumeration throws.
std::uint8_t GeneratorKind(TTableParam param, bool sidelapsBySpacing) {
  switch (param) {
    case TTableParam::Span:
      return kParamSpan;
    case TTableParam::Sidelaps:
      return sidelapsBySpacing ? kParamSidelapSpacing : kParamSidelapCount;
    case TTableParam::Thickness:
      return kParamThickness;
    case TTableParam::Patterns:
      return kParamPattern;
    case TTableParam::SidelapTypes:
      return kParamSidelapFastener;
  }
  throw EArgumentError("Unknown table parameter");
}

TZoneTableGenerator::TZoneTableGenerator(TDiaDesignCalcSDI* calc, const TZone& zone)
    : TDiaTableGenerator(calc) {
  const auto input = zone.CreateDesignInput();
  // The table keeps what the zone's input owns; the input refers to the same object.
  factors_ = std::move(input->OwnedSafetyFactors);
  *Input = *input;
  // The table's cells are calculated with no net uplift, whatever the zone's uplift.
  Input->NetUplift = 0;
}

TZoneLoadTableCalc::TZoneLoadTableCalc(const IDesignData& data, const TZone& zone)
    : calc_(data.Correlation(), data.ScopeChecker()), generator_(&calc_, zone) {}

void FillTableAxes(TDiaTableGenerator& generator, const TLoadTableRequest& request) {
  if (request.Columns.Param == request.Rows.Param) {
    throw EArgumentError("Same parameter for columns and rows");
  }
  // Clearing first lets one generator be refilled for a new request without keeping values of the
  // previous axes.
  generator.ClearAxes();
  generator.SetColParam(GeneratorKind(request.Columns.Param, request.SidelapsBySpacing));
  generator.SetRowParam(GeneratorKind(request.Rows.Param, request.SidelapsBySpacing));
  FillAxis(generator, request.Columns, request);
  FillAxis(generator, request.Rows, request);
  // The product is taken in long long so that two large counts cannot overflow int before the
  // comparison. A table that is too large leaves the generator with no axes, and the exception
  // carries a text key.
  if (static_cast<long long>(generator.RowCount()) * generator.ColCount() > kMaxTableCells) {
    generator.ClearAxes();
    throw EHugeTableError("G_ResTableDlg_Msg_HugeTableError");
  }
}

// The label of entry index on an axis of the given kind; a kind outside the known ones gives an
// empty string.
std::string AxisText(const TDiaTableGenerator& generator, std::uint8_t kind, int index,
                     bool imperial, bool withUnit) {
  const TDisplayUnits units(imperial);
  switch (kind) {
    case kParamSpan:
      return units.TableSpan().Format(generator.Span(index), withUnit);
    case kParamSidelapCount:
      return std::to_string(generator.SidelapCount(index));
    case kParamSidelapSpacing:
      return units.SidelapSpacing().Format(generator.SidelapSpacing(index), withUnit);
    case kParamThickness:
      return GaugeText(generator.Thickness(index));
    case kParamPattern:
      return PatternName(generator.Pattern(index), imperial);
    case kParamSidelapFastener:
      return FastenerName(generator.SidelapFastener(index));
  }
  return "";
}

std::string CellText(const TDiaDesignInput& input, const TDiaDesignResultSDI* result,
                     bool imperial) {
  // "-" marks a cell with no result or a setting failure; such a cell never gets the buckling
  // mark.
  if (!result || result->HasSettingFailure()) return "-";
  std::string text = TDisplayUnits(imperial).Shear().Format(result->DesignShear, false);
  // Only the connector and the values of the axes differ from cell to cell; the factors, the
  // method and the frame fastener that decide the buckling rule are those of the input.
  if (BucklingGoverns(input, *result)) text += kBucklingMark;
  return text;
}

// Spans and spacings get their bracketed unit, counts "[-]", and thicknesses, patterns and
// fasteners nothing, since their labels are names.
std::string AxisUnit(std::uint8_t kind, bool imperial) {
  const TDisplayUnits units(imperial);
  switch (kind) {
    case kParamSpan:
      return " [" + units.TableSpan().PlainLabel() + "]";
    case kParamSidelapCount:
      return " [-]";
    case kParamSidelapSpacing:
      return " [" + units.SidelapSpacing().PlainLabel() + "]";
    default:
      return "";
  }
}

std::string CellUnit(bool imperial) {
  return " [" + TDisplayUnits(imperial).Shear().PlainLabel() + "]";
}

TTextGrid TableTexts(const TDiaTableGenerator& generator, bool imperial,
                     const std::string& designShearHeader) {
  const int cols = generator.ColCount();
  const int rows = generator.RowCount();
  // With no column or no row the grid is empty rather than a lone header cell.
  if (cols < 1 || rows < 1) return {};
  // One row and one column more than the axes: for example, 3 spans by 2 sidelap counts give 3
  // rows of 4 cells.
  TTextGrid grid(rows + 1, std::vector<std::string>(cols + 1));
  grid[0][0] = designShearHeader + CellUnit(imperial);
  for (int c = 0; c < cols; ++c)
    grid[0][c + 1] = AxisText(generator, generator.ColParam, c, imperial);
  for (int r = 0; r < rows; ++r) {
    grid[r + 1][0] = AxisText(generator, generator.RowParam, r, imperial);
    for (int c = 0; c < cols; ++c)
      grid[r + 1][c + 1] = CellText(*generator.Input, generator.Result(c, r), imperial);
  }
  return grid;
}

TTextGrid GenerateLoadTable(TDiaTableGenerator& generator, const TLoadTableRequest& request,
                            const std::string& designShearHeader) {
  FillTableAxes(generator, request);
  // An empty axis skips the calculation and yields an empty grid.
  if (generator.RowCount() < 1 || generator.ColCount() < 1) return {};
  generator.Generate();
  return TableTexts(generator, request.Imperial, designShearHeader);
}

bool HasBucklingMark(const TTextGrid& grid) {
  const std::string mark = kBucklingMark;
  // Row 0 and column 0 hold headers and axis labels, so only body cells are searched; a cell that
  // is nothing but the mark does not count.
  for (std::size_t r = 1; r < grid.size(); ++r) {
    for (std::size_t c = 1; c < grid[r].size(); ++c) {
      const std::string& cell = grid[r][c];
      if (cell.size() > mark.size() && cell.ends_with(mark)) return true;
    }
  }
  return false;
}

TTextGrid WithBucklingNote(const TTextGrid& grid, const TTextLookup& text) {
  if (!HasBucklingMark(grid)) return grid;
  TTextGrid noted = grid;
  // An empty row separates the table from the one-cell note row.
  noted.emplace_back();
  noted.push_back({BucklingNoteText(text)});
  return noted;
}

// The target is replaced only by the final rename, so a failed write leaves any existing file as
// it was. A ".part" file left after a failed write or rename is removed, and errors from that
// removal are ignored.
void WriteThroughTemporary(const std::string& path,
                           const std::function<void(const std::string& temporary)>& write) {
  const std::filesystem::path target(path);
  std::filesystem::path temporary = target;
  temporary += ".part";
  std::error_code ignored;
  try {
    // Any exception from write removes the temporary and is rethrown unchanged.
    write(temporary.string());
  } catch (...) {
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, ignored);
    throw Exception("Cannot write " + path + ": " + error.message());
  }
}

void ExportTableXlsx(const TTextGrid& grid, const std::string& path) {
  // A single worksheet receives the grid cell for cell; empty cells stay blank.
  WriteThroughTemporary(path, [&](const std::string& temporary) {
    lxw_workbook* workbook = workbook_new(temporary.c_str());
    if (!workbook) throw Exception("Cannot create " + path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // A design shear is a number cell shown with its printed decimals; one that panel buckling
    // governs keeps its mark in the cell's number format (0"*"), so that a spreadsheet can
    // compute with every value. Headers, axis values and notes stay text.
    std::map<std::pair<int, bool>, lxw_format*> formats;
    // One format per pair of decimal count and mark, created on first use and kept in the map for
    // later cells. For example, "12.50" followed by the mark gives the code 0.00 followed by the
    // quoted mark.
    const auto numberFormat = [&](int decimals, bool marked) {
      lxw_format*& format = formats[{decimals, marked}];
      if (!format) {
        std::string code = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
        if (marked) code += std::string("\"") + kBucklingMark + "\"";
        format = workbook_add_format(workbook);
        format_set_num_format(format, code.c_str());
      }
      return format;
    };
    for (std::size_t r = 0; r < grid.size(); ++r) {
      for (std::size_t c = 0; c < grid[r].size(); ++c) {
        const std::string& cell = grid[r][c];
        if (cell.empty()) continue;
        const auto row = static_cast<lxw_row_t>(r);
        const auto col = static_cast<lxw_col_t>(c);
        // Only body cells may become numbers; header row and header column are always written as
        // text.
        if (r > 0 && c > 0) {
          std::string number = cell;
          const bool marked = number.size() > 1 && number.ends_with(kBucklingMark);
          if (marked) number.resize(number.size() - std::string_view(kBucklingMark).size());
          double value = 0;
          // ParseDecimal reads with the program's decimal mark, so a cell written with "," parses
          // back. A cell that does not parse, such as "-", falls through and is written as text.
          if (ParseDecimal(number, value)) {
            // The decimals are counted after the first "." or ",": "1234,5" keeps one decimal.
            const std::size_t mark = number.find_first_of(".,");
            const int decimals =
                mark == std::string::npos ? 0 : static_cast<int>(number.size() - mark - 1);
            worksheet_write_number(sheet, row, col, value, numberFormat(decimals, marked));
            continue;
          }
        }
        worksheet_write_string(sheet, row, col, cell.c_str(), nullptr);
      }
    }
    // Closing the workbook is what writes the file; throwing here inside the callback makes
    // WriteThroughTemporary remove the temporary.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
      throw Exception("Cannot write " + path + ": " + lxw_strerror(error));
    }
  });
}

char CsvFieldSeparator() {
  // With "," as the decimal mark the separator becomes ";", so "12,5" stays one field.
  return DecimalSeparator() == "," ? ';' : ',';
}

std::string TableCsvText(const TTextGrid& grid) {
  const char separator = CsvFieldSeparator();
  std::string text;
  for (const auto& row : grid) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += separator;
      text += CsvField(row[c], separator);
    }
    // Every row, the last included, ends with CR LF.
    text += "\r\n";
  }
  return text;
}

void ExportTableCsv(const TTextGrid& grid, const std::string& path) {
  // The whole text is built before the temporary file is opened.
  const std::string text = TableCsvText(grid);
  WriteThroughTemporary(path, [&](const std::string& temporary) {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) throw Exception("Cannot write " + path);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the stream, so the check after close also catches a failed write.
    file.close();
    if (!file) throw Exception("Cannot write " + path);
  });
}

}  // namespace vzdia
