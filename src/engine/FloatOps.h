#pragma once

// Checked floating-point operations of the engine.
//
// Arithmetic on quiet NaN propagates silently (values that cannot be formed stay NaN), but:
// - an ordered comparison (<, <=, >, >=, min, max) with a NaN operand raises EInvalidOp;
// - x / 0 raises EZeroDivide for finite non-zero x, EInvalidOp for x = 0, and gives NaN for
//   NaN and a signed infinity for an infinite x; inf / inf raises EInvalidOp;
// - the square root or a fractional power of a negative number raises EInvalidOp.

#include <cmath>

#include "engine/Exceptions.h"

namespace vzdia::fp {

[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowZeroDivide();

inline void CheckOrdered(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) ThrowInvalidOp();
}

inline bool Lt(double a, double b) {
  CheckOrdered(a, b);
  return a < b;
}
inline bool Le(double a, double b) {
  CheckOrdered(a, b);
  return a <= b;
}
inline bool Gt(double a, double b) {
  CheckOrdered(a, b);
  return a > b;
}
inline bool Ge(double a, double b) {
  CheckOrdered(a, b);
  return a >= b;
}

// The smaller / larger of two values; with equal values the second.
inline double Min(double a, double b) {
  return Lt(a, b) ? a : b;
}
inline double Max(double a, double b) {
  return Gt(a, b) ? a : b;
}

inline double Div(double a, double b) {
  if (b == 0.0) {
    if (std::isnan(a)) return a;
    if (a == 0.0) ThrowInvalidOp();
    if (std::isinf(a)) return (std::signbit(a) != std::signbit(b)) ? -HUGE_VAL : HUGE_VAL;
    ThrowZeroDivide();
  }
  if (std::isinf(a) && std::isinf(b)) ThrowInvalidOp();
  return a / b;
}

inline double Sqrt(double x) {
  if (x < 0.0) ThrowInvalidOp();
  return std::sqrt(x);
}

// base^exponent for a constant, non-integral or integral exponent; a NaN base gives NaN.
double Pow(double base, double exponent);

}  // namespace vzdia::fp
