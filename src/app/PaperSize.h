#pragma once

// The paper a report is laid out on: US Letter where the user's country uses it (the United
// States, Canada and the other countries of the Americas and the Philippines that print on
// Letter), A4 everywhere else. The user may choose one in the options or with `vzdia report
// --paper`; the choice wins over the country.

#include <optional>
#include <string>
#include <string_view>

namespace vzdia {

enum class TPaper { Letter, A4 };

// The paper of a country by its ISO 3166 code ("US", "de"); A4 for an unknown or empty code.
TPaper PaperOfCountry(std::string_view country);
// "A4" / "Letter" (any case); none for an empty or other text.
std::optional<TPaper> ParsePaper(std::string_view text);
// "A4" / "Letter", as the options store it and `--paper` takes it (lower case there).
std::string PaperName(TPaper paper);
// The paper of a report: the user's choice where there is one, else the country's.
TPaper ReportPaper(std::string_view choice, std::string_view country);

}  // namespace vzdia
