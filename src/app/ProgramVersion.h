#pragma once

// The product's name and version as the program shows them: the footer of every report and
// `vzdia --version`.

namespace vzdia {

inline constexpr const char* kProductName = "TARVIK VZ Diaphragm";

// The version of this build, as "2.0.0".
const char* ProgramVersion();

}  // namespace vzdia
