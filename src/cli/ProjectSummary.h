#pragma once

#include <ostream>

#include "model/DiaProject.h"

namespace vzdia::cli {

// A readable summary of a project, as `vzdia info` prints it: the project's texts, the design
// settings, the deck, and each area with its zones, loads, configurations, design strengths
// and costs. Values that cannot be computed show as "-"; catalog records by their IDs.
void WriteProjectSummary(const TDiaProject& project, std::ostream& out);

}  // namespace vzdia::cli
