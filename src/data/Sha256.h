#pragma once

// SHA-256 digests (libsodium) as 64 lower-case hex digits: of bytes in memory, or of a
// stream of chunks (downloads, files).

#include <sodium.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vzdia {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);
std::string Sha256Hex(std::string_view bytes);

class TSha256 {
 public:
  TSha256();
  void Add(std::span<const std::uint8_t> bytes);
  void Add(std::string_view bytes);
  // The digest of everything added; the object must not be used afterwards.
  std::string FinishHex();

 private:
  crypto_hash_sha256_state state_;
};

// Throws EOSError when libsodium cannot start (no system random source).
void InitSodium();

}  // namespace vzdia
