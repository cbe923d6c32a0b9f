/*
 * Loads one catalog CSV text as a header plus data rows and reads single fields by data-row index
 * and column name, as text, number or integer. The constructor checks every data row's field count
 * against the header, so the readers can index fields by column position without bounds checks.
 * Each read finds the column by a linear scan of the header, and every failure raises
 * ECatalogSourceError naming the table, and where possible the source line and column.
 */
#include "data/CatalogCsv.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace vzdia {

TCatalogCsvTable::TCatalogCsvTable(std::string name, std::string_view csvText)
    : name_(std::move(name)) {
  rows_ = ParseCsv(csvText);
  // Text that parses to no rows at all has no header, so it is rejected here.
  if (rows_.empty()) throw ECatalogSourceError(name_ + ": no header row");
  for (const auto& field : rows_.front().Fields) header_.push_back(field.Text);
  // Dropping the header makes row index 0 the first data row; each row keeps its own source Line
  // for messages.
  rows_.erase(rows_.begin());
  for (const auto& row : rows_) {
    if (row.Fields.size() != header_.size())
      throw ECatalogSourceError(name_ + " line " + std::to_string(row.Line) + ": " +
                                std::to_string(row.Fields.size()) + " fields, expected " +
                                std::to_string(header_.size()));
  }
}

TCatalogCsvTable TCatalogCsvTable::FromFile(const std::string& path) {
  // Binary mode passes the bytes to the parser untranslated, line endings included.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ECatalogSourceError("Cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return TCatalogCsvTable(path, text.str());
}

bool TCatalogCsvTable::HasColumn(std::string_view column) const {
  for (const auto& name : header_)
    if (name == column) return true;
  return false;
}

int TCatalogCsvTable::ColumnIndex(std::string_view column) const {
  for (std::size_t i = 0; i < header_.size(); ++i)
    if (header_[i] == column) return static_cast<int>(i);
  throw ECatalogSourceError(name_ + ": no column " + std::string(column));
}

std::string TCatalogCsvTable::Where(int row, std::string_view column) const {
  // An out-of-range row index throws std::out_of_range from at(), not ECatalogSourceError.
  return name_ + " line " + std::to_string(rows_.at(row).Line) + ", column " + std::string(column);
}

const TCsvField& TCatalogCsvTable::Field(int row, std::string_view column) const {
  // ColumnIndex throws before the field is indexed, and the constructor's field-count check keeps
  // that index in range.
  return rows_.at(row).Fields[ColumnIndex(column)];
}

const std::string& TCatalogCsvTable::Text(int row, std::string_view column) const {
  return Field(row, column).Text;
}

double TCatalogCsvTable::Number(int row, std::string_view column) const {
  const auto& field = Field(row, column);
  double value = 0;
  const char* begin = field.Text.data();
  const char* end = begin + field.Text.size();
  auto [stop, ec] = std::from_chars(begin, end, value);
  // A null field is rejected even if its text would parse; stop != end rejects trailing text, so
  // "3.5 in" fails while "3.5" passes.
  if (field.IsNull() || ec != std::errc() || stop != end)
    throw ECatalogSourceError(Where(row, column) + ": not a number");
  return value;
}

int TCatalogCsvTable::Integer(int row, std::string_view column) const {
  double value = Number(row, column);
  int integer = static_cast<int>(value);
  // The round trip through int catches fractions: 4.0 gives 4 and passes, while 2.5 gives 2,
  // differs, and throws.
  if (integer != value) throw ECatalogSourceError(Where(row, column) + ": not an integer");
  return integer;
}

}  // namespace vzdia
