#pragma once

// Minimal reader for the program's INI files (db/database.conf): "[Section]" headers and
// "name=value" lines; ";" or "#" start a comment line. Section and value names compare
// ASCII case-insensitively; values are trimmed of surrounding blanks.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Exceptions.h"

namespace vzdia {

VZDIA_DECLARE_EXCEPTION(EIniFileError, Exception);

std::optional<std::string> FindIniValue(std::string_view iniText, std::string_view section,
                                        std::string_view name);

// The value from the file; throws EIniFileError when the file cannot be read or the value
// is missing or empty.
std::string ReadIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view name);

}  // namespace vzdia
