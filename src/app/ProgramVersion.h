#pragma once

// The program's version, the one source of the about box, the reports' footer and PDF creator,
// `vzdia --version` and the online update. Plain C++: the command-line launcher links it
// without Qt.

#include <string>

namespace vzdia {

// The version this program was built as: "2.0.0".
const std::string& ProgramVersion();
// The program file's version: the version and the build number, "2.0.0.17".
const std::string& ProgramFileVersion();

}  // namespace vzdia
