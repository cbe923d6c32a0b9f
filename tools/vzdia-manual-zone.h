#pragma once

// One zone of an example project worked by hand for the verification document: the long
// calculation report's text (pdftotext -layout of `vzdia --lang EN-US --imperial report --long`)
// gives the printed inputs and the printed results; every formula of the report is evaluated
// again here in plain arithmetic, with equations of our own (nothing of the engine's code), and
// set beside the report's value with the difference.

#include <nlohmann/json.hpp>

#include <string>

namespace vzdia::manual {

// The words of the zone's tables in the document's language.
struct TZoneWords {
  const char *Step, *Arithmetic, *ByHand, *Report, *Difference, *Inputs, *Catalog, *Tolerance,
      *ToleranceRule, *Passed, *NoInteraction;
};

// Ends the program with a message (status 1): the document is not written.
[[noreturn]] void Fail(const std::string& message);

// The Markdown of the zone "AREA, ZONE" (as "A", 1) of a long report's text, numbers written
// with the program's own number rule. Fails when the report lacks a value the calculation needs
// or a hand result differs from the report's value beyond 0.5 % and the report's rounding.
// catalog: `vzdia catalog --json`, for the equations of the fasteners the report names.
std::string ZoneByHand(const std::string& reportText, const nlohmann::json& catalog,
                       const std::string& area, int zone, const TZoneWords& words);

}  // namespace vzdia::manual
