/*
 * Wraps libsodium's incremental SHA-256. The constructor starts libsodium and initializes the
 * state, Add feeds chunks, and FinishHex finalizes the 32-byte digest and renders it as hex. The
 * free functions hash a single buffer in one pass.
 */
#include "data/Sha256.h"

#include <array>

#include "data/SysConfig.h"

namespace vzdia {

void InitSodium() {
  if (sodium_init() < 0) throw EOSError("The cryptographic library could not be started");
}

TSha256::TSha256() {
  InitSodium();
  crypto_hash_sha256_init(&state_);
}

void TSha256::Add(std::span<const std::uint8_t> bytes) {
  crypto_hash_sha256_update(&state_, bytes.data(), bytes.size());
}

void TSha256::Add(std::string_view bytes) {
  Add({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string TSha256::FinishHex() {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256_final(&state_, digest.data());
  std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  // sodium_bin2hex writes a terminating zero into the last byte, so the string takes only the 64
  // digits before it.
  return std::string(hex.data(), crypto_hash_sha256_BYTES * 2);
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  TSha256 hash;
  hash.Add(bytes);
  return hash.FinishHex();
}

std::string Sha256Hex(std::string_view bytes) {
  TSha256 hash;
  hash.Add(bytes);
  return hash.FinishHex();
}

}  // namespace vzdia
