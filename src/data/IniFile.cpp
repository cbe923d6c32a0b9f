/*
 * Looks up one value in INI text and wraps that lookup for files. FindIniValue scans line by line,
 * remembers whether the last section header matched, and returns the trimmed value of the first
 * matching name. ReadIniValue reads the whole file and turns an absent or empty value into an
 * EIniFileError.
 */
#include "data/IniFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace vzdia {

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view iniText, std::string_view section,
                                        std::string_view name) {
  bool inSection = false;
  std::istringstream lines{std::string(iniText)};
  std::string raw;
  // Lines split on '\n' only; Trim then drops a trailing '\r', so CRLF files work.
  while (std::getline(lines, raw)) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // Every header resets the state, so a section may reappear later; entries before the first
      // header never match.
      inSection = SameName(Trim(line.substr(1, line.size() - 2)), section);
      continue;
    }
    // The first '=' splits the line, so "a=b=c" gives name a and value "b=c".
    auto eq = line.find('=');
    if (inSection && eq != std::string_view::npos && SameName(Trim(line.substr(0, eq)), name))
      return std::string(Trim(line.substr(eq + 1)));
  }
  return std::nullopt;
}

std::string ReadIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EIniFileError("Cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  auto value = FindIniValue(text.str(), section, name);
  // A line such as "key=" yields an empty string, which counts as missing here.
  if (!value || value->empty())
    throw EIniFileError("No value [" + std::string(section) + "] " + std::string(name) + " in " +
                        file.string());
  return *value;
}

}  // namespace vzdia
