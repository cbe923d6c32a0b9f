/*
 * Chooses the paper a report is laid out on. A valid user choice wins; otherwise the country code
 * picks Letter from a fixed list, or A4 for anything else. Text is matched in any case.
 */
#include "app/PaperSize.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vzdia {

namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The unsigned char parameter keeps std::toupper defined for bytes above 127.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// The countries that print on US Letter (the Unicode CLDR's paper size data).
constexpr std::array<std::string_view, 14> kLetterCountries{
    "BZ", "CA", "CL", "CO", "CR", "GT", "MX", "NI", "PA", "PH", "PR", "SV", "US", "VE"};

}  // namespace

TPaper PaperOfCountry(std::string_view country) {
  const std::string code = Upper(country);
  return std::find(kLetterCountries.begin(), kLetterCountries.end(), code) != kLetterCountries.end()
             ? TPaper::Letter
             : TPaper::A4;
}

std::optional<TPaper> ParsePaper(std::string_view text) {
  const std::string upper = Upper(text);
  if (upper == "A4") return TPaper::A4;
  if (upper == "LETTER") return TPaper::Letter;
  return std::nullopt;
}

std::string PaperName(TPaper paper) {
  // Anything other than A4 is named Letter, which matches the two-value enum.
  return paper == TPaper::A4 ? "A4" : "Letter";
}

TPaper ReportPaper(std::string_view choice, std::string_view country) {
  // Both sides are evaluated, so the country is looked up even when a choice is given.
  return ParsePaper(choice).value_or(PaperOfCountry(country));
}

}  // namespace vzdia
