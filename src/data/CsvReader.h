#pragma once

// Reader for the comma-separated tables the database sources are kept in. The dialect is
// the one mdb-export writes: a header row of column names, strings in double quotes with
// embedded quotes doubled (they may span lines), numbers plain, an empty unquoted field for
// NULL. A quoted empty field is an empty string, not NULL.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Exceptions.h"

namespace vzdia {

VZDIA_DECLARE_EXCEPTION(ECsvError, Exception);

struct TCsvField {
  std::string Text;
  bool Quoted = false;
  bool IsNull() const { return !Quoted && Text.empty(); }
};

struct TCsvRow {
  std::vector<TCsvField> Fields;
  int Line = 0;  // 1-based line where the row starts
};

// Splits the text into rows; blank lines are skipped, a UTF-8 byte order mark is ignored.
// Throws ECsvError (with the line) for an unterminated quote or text after a closing quote.
std::vector<TCsvRow> ParseCsv(std::string_view text);

}  // namespace vzdia
