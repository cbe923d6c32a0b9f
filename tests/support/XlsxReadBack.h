/*
 * Runs the external unzip tool twice, once for the shared string table and once for the first
 * worksheet, then parses both with regular expressions instead of an XML parser. The shared
 * strings are collected in file order so a cell's numeric value can index them. Each cell
 * reference is split into column letters and row digits, turned into zero-based indices, and the
 * grid grows to fit before the text is stored.
 */
#pragma once

// Reads the cells of the first sheet of an XLSX file back as texts, [row][column], through
// `unzip -p` (shared strings and inline strings; other cells as their value). Rows end at their
// last written cell; missing cells read as "".

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace vzdia::test {

inline std::string UnzipEntry(const std::string& file, const std::string& entry) {
  // Both names are single-quoted for the shell and errors go to /dev/null, so a missing file or
  // entry gives an empty string, not a failure.
  const std::string command = "unzip -p '" + file + "' '" + entry + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline std::string XmlText(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  // "&amp;" is decoded last, so an escaped entity such as "&amp;lt;" ends as "&lt;" rather than
  // "<".
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, std::string(entity).size(), plain);
    }
  }
  return text;
}

inline std::vector<std::vector<std::string>> ReadXlsxSheet(const std::string& file) {
  std::vector<std::string> shared;
  const std::string strings = UnzipEntry(file, "xl/sharedStrings.xml");
  // Only the first <t> of each <si> is captured, so a string split into several formatted runs
  // reads as its first run.
  const std::regex si("<si>[\\s\\S]*?<t[^>]*>([\\s\\S]*?)</t>[\\s\\S]*?</si>");
  for (auto it = std::sregex_iterator(strings.begin(), strings.end(), si);
       it != std::sregex_iterator(); ++it) {
    shared.push_back(XmlText((*it)[1]));
  }
  std::vector<std::vector<std::string>> grid;
  const std::string sheet = UnzipEntry(file, "xl/worksheets/sheet1.xml");
  const std::regex cell("<c r=\"([A-Z]+)([0-9]+)\"([^>]*?)(/>|>([\\s\\S]*?)</c>)");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell);
       it != std::sregex_iterator(); ++it) {
    std::size_t col = 0;
    // Letters count in base 26 with A as 1: "AB" gives 1*26+2 = 28, which the decrement below
    // makes index 27.
    for (char letter : (*it)[1].str()) col = col * 26 + static_cast<std::size_t>(letter - 'A' + 1);
    const std::size_t row = std::stoul((*it)[2]) - 1;
    --col;
    const std::string attributes = (*it)[3];
    const std::string body = (*it)[5];
    std::string text;
    std::smatch value;
    if (std::regex_search(body, value, std::regex("<t[^>]*>([\\s\\S]*?)</t>"))) {
      text = XmlText(value[1]);
    } else if (std::regex_search(body, value, std::regex("<v>([\\s\\S]*?)</v>"))) {
      // With t="s" the value is an index into the shared list; at() throws if it is out of range.
      text = attributes.find("t=\"s\"") != std::string::npos ? shared.at(std::stoul(value[1]))
                                                             : XmlText(value[1]);
    }
    // Each row is resized on its own, so a row is only as long as its rightmost written cell.
    if (grid.size() <= row) grid.resize(row + 1);
    if (grid[row].size() <= col) grid[row].resize(col + 1);
    grid[row][col] = text;
  }
  return grid;
}

}  // namespace vzdia::test
