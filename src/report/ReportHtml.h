#pragma once

// Internal to the report layer: texts as the HTML of a report's paragraphs and table cells.

#include <QString>

#include <string>
#include <vector>

namespace vzdia::report_detail {

// Text from the project as HTML: markup escaped, line breaks kept, other control characters
// (which also mark the picture placeholders) dropped.
inline QString HtmlEscape(const QString& text) {
  QString plain;
  for (QChar c : text) {
    if (c == QLatin1Char('\n') || (!c.isNonCharacter() && c.unicode() >= 0x20)) plain += c;
  }
  return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Text of the model or of the program's documents as HTML, as HtmlEscape.
inline QString HtmlEscape(const std::string& text) {
  return HtmlEscape(QString::fromStdString(text));
}

// Rows of cells (HTML) of a table.
using TRows = std::vector<std::vector<QString>>;

}  // namespace vzdia::report_detail
