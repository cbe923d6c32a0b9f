#pragma once

#include <string>

#include "engine/DesignInput.h"
#include "engine/DesignResult.h"

namespace vzdia::cli {

class TOutputContext;

// A readable engineering summary of one design: the configuration, design shear against the
// required shear with the governing strength, stiffness, design uplift against the net
// uplift, the interaction utilization, the setting checks and the verdict. Values that could
// not be formed show as "-". IsOk may raise EInvalidOp as in the engine.
// Values in the output's units; labels that have a text key in the output's language, the
// others in English.
std::string FormatCalcSummary(const TDiaDesignInput& input, const TDiaDesignResult* result,
                              const TOutputContext& output);

}  // namespace vzdia::cli
