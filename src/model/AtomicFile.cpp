/*
 * Writes a file by filling a randomly named sibling with the bytes and then renaming it over the
 * target, and reads a file whole into a byte vector. TemporarySibling picks the sibling name.
 * Every failure of the write goes through one lambda that deletes the sibling before raising
 * EWriteError. The read sizes its buffer by seeking to the end first.
 */
#include "model/AtomicFile.h"

#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "model/BxSDFExceptions.h"

namespace vzdia {

namespace {

// Tries up to 100 names of the form target + ".tmp" + eight random hex digits. A name is taken
// only when it does not exist and the existence check itself reported no error.
std::filesystem::path TemporarySibling(const std::filesystem::path& target) {
  std::random_device random;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix = ".tmp";
    for (int i = 0; i < 8; ++i) suffix += "0123456789abcdef"[digit(random)];
    auto candidate = target;
    candidate += suffix;
    std::error_code error;
    if (!std::filesystem::exists(candidate, error) && !error) return candidate;
  }
  throw EWriteError("Cannot create a temporary file for " + target.string());
}

std::string Describe(const std::string& what, const std::filesystem::path& file,
                     const std::error_code& error) {
  std::string message = what + " " + file.string();
  if (error) message += ": " + error.message();
  return message;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  const auto temporary = TemporarySibling(target);
  // Errors from removing the temporary file are ignored, so the EWriteError the caller sees
  // describes the first failure.
  auto fail = [&](const std::string& what, std::error_code error = {}) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw EWriteError(Describe(what, target, error));
  };
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) fail("Cannot create the file");
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) fail("Cannot write the file");
    out.close();
    if (!out) fail("Cannot write the file");
  }
  std::error_code error;
  // The sibling lies in the target's folder, so the rename replaces the target in one step.
  std::filesystem::rename(temporary, target, error);
  if (error) fail("Cannot replace the file", error);
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EReadError("Cannot open the file " + fileName.string());
  in.seekg(0, std::ios::end);
  // A negative position means the size could not be found.
  const std::streamoff size = in.tellg();
  if (size < 0) throw EReadError("Cannot read the file " + fileName.string());
  in.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // Fewer bytes than the measured size means the read failed or the file shrank in between.
  if (in.gcount() != size) throw EReadError("Cannot read the file " + fileName.string());
  return bytes;
}

}  // namespace vzdia
