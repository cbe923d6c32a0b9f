#pragma once

// Byte encodings of the two legacy floating formats of the project file, little-endian:
// - Real48: byte 0 the exponent with bias 129 (0 means zero), bytes 1 to 5 a 39-bit mantissa
//   with an implied leading 1, the sign in the top bit of byte 5.
// - x87 80-bit extended: a 64-bit mantissa with an explicit integer bit, then 15 exponent bits
//   (bias 16383) and the sign.
// Every Real48 value is a double, so decoding it is exact; encoding rounds to the nearest
// Real48 (ties to even). Every double is an extended value, so encoding it is exact; decoding
// rounds to the nearest double (ties to even, overflow to infinity).

#include <array>
#include <cstdint>

namespace vzdia {

double Real48ToDouble(const std::array<std::uint8_t, 6>& bytes);
// Raises EConstraintError for NaN, infinities and magnitudes beyond the Real48 range;
// magnitudes below it give zero.
std::array<std::uint8_t, 6> DoubleToReal48(double value);

double ExtendedToDouble(const std::array<std::uint8_t, 10>& bytes);
std::array<std::uint8_t, 10> DoubleToExtended(double value);

}  // namespace vzdia
