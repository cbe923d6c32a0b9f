/*
 * Derives a configuration's sidelap spacing and compares it with an SDI scope rule.
 */
#include "engine/DesignInput.h"

#include "engine/FloatOps.h"

namespace vzdia {

double TDiaDesignInput::SidelapSpacing() const {
  // Example: 5 ft with 3 connectors per span gives 20 in.; zero or fewer connectors leave one
  // spacing of the whole span.
  if (fp::Gt(SidelapsPerSpan, 0.0)) return fp::Div(12.0 * Span, SidelapsPerSpan);
  return 12.0 * Span;
}

bool TSDIScopeRule::Check(const TDiaDesignInput& input, double& minSidelapSpacing) const {
  minSidelapSpacing = 0.0;
  switch (Kind) {
    case kOutside:
      return false;
    case kMinimumSpacing:
      minSidelapSpacing = MinSidelapSpacing;
      return fp::Ge(input.SidelapSpacing(), MinSidelapSpacing);
    case kNotApplicable:
      break;
  }
  return true;
}

}  // namespace vzdia
