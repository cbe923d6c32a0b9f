/*
 * Builds the version strings once from build-time macros and returns the same cached string on
 * every call.
 */
#include "app/ProgramVersion.h"

namespace vzdia {

const std::string& ProgramVersion() {
  static const std::string version = VZDIA_VERSION;
  return version;
}

const std::string& ProgramFileVersion() {
  static const std::string version = ProgramVersion() + "." + std::to_string(VZDIA_BUILD_NUMBER);
  return version;
}

}  // namespace vzdia
