#pragma once

// Column access by name on one catalog source table (db/catalog/<Table>.csv), for the
// catalog tools: the pattern constant generator and the drawings generator.

#include <string>
#include <string_view>
#include <vector>

#include "data/CsvReader.h"
#include "engine/Exceptions.h"

namespace vzdia {

VZDIA_DECLARE_EXCEPTION(ECatalogSourceError, Exception);

class TCatalogCsvTable {
 public:
  // The name is used in error messages only.
  TCatalogCsvTable(std::string name, std::string_view csvText);
  static TCatalogCsvTable FromFile(const std::string& path);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  bool HasColumn(std::string_view column) const;
  const std::string& Text(int row, std::string_view column) const;
  // Throws ECatalogSourceError when the field is null or not a number.
  double Number(int row, std::string_view column) const;
  int Integer(int row, std::string_view column) const;

 private:
  int ColumnIndex(std::string_view column) const;
  const TCsvField& Field(int row, std::string_view column) const;
  std::string Where(int row, std::string_view column) const;

  std::string name_;
  std::vector<std::string> header_;
  std::vector<TCsvRow> rows_;
};

}  // namespace vzdia
