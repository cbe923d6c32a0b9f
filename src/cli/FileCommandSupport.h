#pragma once

// Shared steps of the commands that work on project files (dump, info, resave).

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace vzdia::cli {

// The whole file, or nothing after "FILE: message" on err.
std::optional<std::vector<std::uint8_t>> ReadInputFile(const std::string& path, std::ostream& err);

// "FILE: message" for an error raised while reading or writing a file.
void ReportFileError(const std::string& path, const Exception& error, std::ostream& err);

}  // namespace vzdia::cli
