/*
 * Splits CSV text into rows of fields with one forward cursor: Parse reads records, ReadRecord
 * reads fields up to a line end, and ReadQuoted keeps commas and line breaks inside quotes as
 * text. The cursor and the 1-based line counter are shared by all the helpers, and LF, CR and CRLF
 * each end one line.
 */
#include "data/CsvReader.h"

namespace vzdia {

namespace {

class TCsvParser {
 public:
  explicit TCsvParser(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  std::vector<TCsvRow> Parse() {
    std::vector<TCsvRow> rows;
    while (!AtEnd()) {
      TCsvRow row;
      row.Line = line_;
      // Consuming the line end here skips the blank line and also advances the counter, so the
      // next row's Line stays right.
      if (ConsumeLineEnd()) continue;  // blank line
      ReadRecord(row);
      rows.push_back(std::move(row));
    }
    return rows;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  bool ConsumeLineEnd() {
    if (AtEnd()) return false;
    if (Peek() == '\n') {
      ++pos_;
      ++line_;
      return true;
    }
    if (Peek() == '\r') {
      ++pos_;
      if (!AtEnd() && Peek() == '\n') ++pos_;
      ++line_;
      return true;
    }
    return false;
  }

  void ReadRecord(TCsvRow& row) {
    while (true) {
      row.Fields.push_back(ReadField());
      // For "a," the comma is passed, and then an empty unquoted field, a null, is read as the
      // second field.
      if (AtEnd() || ConsumeLineEnd()) return;
      ++pos_;  // the comma
    }
  }

  TCsvField ReadField() {
    TCsvField field;
    if (!AtEnd() && Peek() == '"') {
      field.Quoted = true;
      ReadQuoted(field.Text);
      return field;
    }
    while (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r')
      field.Text += text_[pos_++];
    return field;
  }

  void ReadQuoted(std::string& out) {
    int startLine = line_;
    ++pos_;
    while (true) {
      if (AtEnd()) Fail(startLine, "unterminated quoted field");
      char c = text_[pos_++];
      if (c == '\n') ++line_;
      // A CR followed by LF is counted only once, at the LF.
      if (c == '\r' && (AtEnd() || Peek() != '\n')) ++line_;
      if (c != '"') {
        out += c;
        continue;
      }
      if (!AtEnd() && Peek() == '"') {
        out += '"';
        ++pos_;
        continue;
      }
      if (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r')
        Fail(line_, "unexpected character after a closing quote");
      return;
    }
  }

  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw ECsvError("CSV line " + std::to_string(line) + ": " + what);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<TCsvRow> ParseCsv(std::string_view text) {
  return TCsvParser(text).Parse();
}

}  // namespace vzdia
