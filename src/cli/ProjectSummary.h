#pragma once

#include <ostream>

#include "model/DiaProject.h"

namespace vzdia::cli {

class TOutputContext;

// A readable summary of a project, as `vzdia info` prints it: the project's texts, the design
// settings, the deck, and each area with its zones, loads, configurations, design strengths
// and costs. Values that cannot be computed show as "-"; catalog records by their IDs.
// Quantities in the output's units; labels that have a text key in the output's language.
void WriteProjectSummary(const TDiaProject& project, const TOutputContext& output,
                         std::ostream& out);

}  // namespace vzdia::cli
