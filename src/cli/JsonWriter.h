#pragma once

// Output of the `vzdia` commands. Numbers are written in the shortest form that reads back to
// the same double; NaN and the infinities as app/JsonOutput.h spells them.

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace vzdia::cli {

// Objects keep their members in the order they were written.
using TJsonOut = nlohmann::ordered_json;

// The shortest decimal text that reads back bit-exactly ("0.30000000000000004", "-0.0").
std::string FormatNumber(double value);

// Writes the value indented by two spaces per level, followed by a newline.
void WriteJson(std::ostream& out, const TJsonOut& value);

}  // namespace vzdia::cli
