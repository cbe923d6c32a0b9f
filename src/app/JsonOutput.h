#pragma once

// Numbers in the JSON the system writes: the `vzdia` commands and the project description.
// A finite number is a JSON number; the values JSON cannot express are the strings "NaN",
// "Infinity" and "-Infinity", the one spelling everywhere (TJsonNode::AsNumber reads them).

#include <nlohmann/json.hpp>

namespace vzdia {

nlohmann::ordered_json JsonNumber(double value);

}  // namespace vzdia
