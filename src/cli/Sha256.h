#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vzdia::cli {

// SHA-256 (FIPS 180-4) of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace vzdia::cli
