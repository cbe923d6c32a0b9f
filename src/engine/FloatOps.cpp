/*
 * Raises the engine's floating-point exceptions and gives a checked power: a NaN operand gives
 * NaN, zero to a negative power raises EZeroDivide, and a negative base with a fractional exponent
 * raises EInvalidOp.
 */
#include "engine/FloatOps.h"

namespace vzdia::fp {

void ThrowInvalidOp() {
  throw EInvalidOp();
}
void ThrowZeroDivide() {
  throw EZeroDivide();
}

double Pow(double base, double exponent) {
  if (std::isnan(base) || std::isnan(exponent)) return std::nan("");
  if (exponent == 0.0) return 1.0;
  if (base == 0.0) {
    if (exponent > 0.0) return 0.0;
    ThrowZeroDivide();
  }
  if (base < 0.0 && std::trunc(exponent) != exponent) ThrowInvalidOp();
  return std::pow(base, exponent);
}

}  // namespace vzdia::fp
