/*
 * Converts between doubles and the two legacy byte formats by assembling or splitting the mantissa
 * and exponent fields by hand. A Real48 significand has 40 bits, so decoding scales it exactly
 * with ldexp. An extended mantissa has 64 bits, so decoding goes through ScaleRounded, which
 * rounds only once.
 */
#include "model/FloatEncoding.h"

#include <bit>
#include <cmath>
#include <limits>

#include "model/BxSDFExceptions.h"

namespace vzdia {

namespace {

constexpr int kReal48Bias = 129;
constexpr int kReal48MantissaBits = 39;
constexpr int kExtendedBias = 16383;
constexpr int kDoubleMinExponent = -1022;  // exponent of the smallest normal double
constexpr int kDoubleMantissaBits = 53;

// mantissa * 2^exponent rounded to the nearest double, ties to even, with a single rounding
// also where the result is subnormal.
double ScaleRounded(std::uint64_t mantissa, int exponent) {
  if (mantissa == 0) return 0.0;
  const int leadingZeros = std::countl_zero(mantissa);
  mantissa <<= leadingZeros;
  exponent -= leadingZeros;
  // leadExponent is the power of two of the leading bit. keep counts the bits a double holds
  // there: 53 for a normal result, fewer for a subnormal one. Example: leadExponent -1030 keeps 53
  // - 8 = 45 bits.
  const int leadExponent = 63 + exponent;
  int keep = kDoubleMantissaBits;
  if (leadExponent < kDoubleMinExponent) keep -= kDoubleMinExponent - leadExponent;
  if (keep < 0) return 0.0;
  if (keep == 0) {
    // Between zero and the smallest subnormal: a tie rounds to even, that is to zero.
    const bool aboveHalf = mantissa > (std::uint64_t{1} << 63);
    return aboveHalf ? std::ldexp(1.0, exponent + 64) : 0.0;
  }
  const int drop = 64 - keep;
  std::uint64_t kept = mantissa >> drop;
  const std::uint64_t rest = mantissa & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  // Rounds half to even on the dropped bits. A carry up to 2^keep stays exact because ldexp scales
  // it, and a result beyond the double range becomes infinity.
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return std::ldexp(static_cast<double>(kept), exponent + drop);
}

}  // namespace

double Real48ToDouble(const std::array<std::uint8_t, 6>& bytes) {
  if (bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = 0;
  // Bytes 1 to 4 give mantissa bits 0 to 31, the low seven bits of byte 5 give bits 32 to 38, and
  // bit 39 is the implied 1. Example: exponent byte 129 with zero mantissa bytes gives 2^39 *
  // 2^-39 = 1.0.
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  mantissa |= static_cast<std::uint64_t>(bytes[5] & 0x7F) << 32;
  mantissa |= std::uint64_t{1} << kReal48MantissaBits;
  const double magnitude =
      std::ldexp(static_cast<double>(mantissa), bytes[0] - kReal48Bias - kReal48MantissaBits);
  return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

std::array<std::uint8_t, 6> DoubleToReal48(double value) {
  std::array<std::uint8_t, 6> bytes{};
  if (value == 0.0) return bytes;
  if (!std::isfinite(value)) throw EConstraintError("Value out of Real48 range");
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  // The fraction times 2^40 is a 40-bit integer with its top bit set. nearbyint rounds it to
  // nearest, ties to even, under the default rounding mode. A round-up to 2^40 is shifted back and
  // raises the exponent.
  auto significand =
      static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, kReal48MantissaBits + 1)));
  if (significand == (std::uint64_t{1} << (kReal48MantissaBits + 1))) {
    significand >>= 1;
    ++exponent;
  }
  const int biased = exponent - 1 + kReal48Bias;
  if (biased > 255) throw EConstraintError("Value out of Real48 range");
  if (biased < 1) return bytes;
  const std::uint64_t mantissa = significand & ((std::uint64_t{1} << kReal48MantissaBits) - 1);
  bytes[0] = static_cast<std::uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
  if (value < 0) bytes[5] |= 0x80;
  return bytes;
}

double ExtendedToDouble(const std::array<std::uint8_t, 10>& bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  const int signAndExponent = bytes[8] | (bytes[9] << 8);
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = signAndExponent & 0x7FFF;
  double magnitude = 0;
  if (exponent == 0x7FFF) {
    // Shifting out the explicit integer bit leaves the fraction: zero means infinity, nonzero
    // means NaN.
    const bool infinite = (mantissa << 1) == 0;
    magnitude = infinite ? std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::quiet_NaN();
  } else {
    // Denormals (exponent 0) use the exponent of the smallest normal number.
    const int unbiased = (exponent == 0 ? 1 : exponent) - kExtendedBias;
    // The integer bit sits at bit 63, so the value is mantissa * 2^(unbiased - 63). ScaleRounded
    // normalizes first, so a mantissa lacking its integer bit also decodes. Example: exponent
    // 16383 with mantissa 2^63 gives 1.0.
    magnitude = ScaleRounded(mantissa, unbiased - 63);
  }
  return negative ? -magnitude : magnitude;
}

std::array<std::uint8_t, 10> DoubleToExtended(double value) {
  std::uint64_t mantissa = 0;
  int biased = 0;
  if (std::isnan(value)) {
    mantissa = 0xC000000000000000ULL;
    biased = 0x7FFF;
  } else if (std::isinf(value)) {
    mantissa = 0x8000000000000000ULL;
    biased = 0x7FFF;
  } else if (value != 0.0) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    // This is exact: the leading 1 lands at bit 63. A subnormal double becomes a normal extended
    // value because frexp normalizes it.
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    biased = exponent - 1 + kExtendedBias;
  }
  std::array<std::uint8_t, 10> bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  const int signAndExponent = biased | (std::signbit(value) ? 0x8000 : 0);
  bytes[8] = static_cast<std::uint8_t>(signAndExponent);
  bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
  return bytes;
}

}  // namespace vzdia
