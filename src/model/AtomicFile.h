#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vzdia {

// Writes bytes to a new temporary file in the target's folder, closes it and renames it over
// the target. When anything fails the temporary file is removed, the target is left as it was
// and EWriteError is raised.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// The whole content of a file; EReadError when it cannot be read.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& fileName);

}  // namespace vzdia
