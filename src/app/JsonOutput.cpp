/*
 * Converts a double to JSON, writing NaN and infinities as strings.
 */
#include "app/JsonOutput.h"

#include <cmath>

namespace vzdia {

nlohmann::ordered_json JsonNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

}  // namespace vzdia
