/*
 * Tests for and appends file extensions, ignoring letter case. Only the part of the path after the
 * last slash or backslash is examined.
 */
#include "app/FileNames.h"

#include <algorithm>
#include <cctype>

namespace vzdia {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The file name without its folder: a dot in a folder's name is no extension.
std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool HasFileExtension(std::string_view path, std::string_view extension) {
  const std::string_view name = FileNameOf(path);
  // A name must be longer than the extension so that there is room for the dot. The name ".dia"
  // still matches "dia", with the dot at index 0.
  if (extension.empty() || name.size() <= extension.size()) return false;
  // For example, with "roof.DIA" and "dia" the name is 8 long, so the dot is expected at index 4;
  // it is there and "DIA" matches.
  const std::size_t dot = name.size() - extension.size() - 1;
  return name[dot] == '.' && SameLetters(name.substr(dot + 1), extension);
}

std::string WithFileExtension(std::string_view chosen, std::string_view extension) {
  std::string result(chosen);
  if (chosen.empty() || extension.empty() || HasFileExtension(chosen, extension)) return result;
  // A trailing dot is reused, so "roof." becomes "roof.dia" and not "roof..dia".
  if (result.back() != '.') result += '.';
  result += extension;
  return result;
}

}  // namespace vzdia
