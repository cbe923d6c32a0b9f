#include "engine/DesignInput.h"

#include "engine/FloatOps.h"

namespace vzdia {

double TDiaDesignInput::SidelapSpacing() const {
  if (fp::Gt(SidelapsPerSpan, 0.0)) return fp::Div(12.0 * Span, SidelapsPerSpan);
  return 12.0 * Span;
}

}  // namespace vzdia
