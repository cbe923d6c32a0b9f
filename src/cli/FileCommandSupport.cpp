/*
 * Reads a whole input file and turns any engine Exception it raises into one "path: message" line
 * on err and an empty result.
 */
#include "cli/FileCommandSupport.h"

#include "model/AtomicFile.h"

namespace vzdia::cli {

std::optional<std::vector<std::uint8_t>> ReadInputFile(const std::string& path, std::ostream& err) {
  try {
    return ReadWholeFile(path);
  } catch (const Exception& error) {
    ReportFileError(path, error, err);
    return std::nullopt;
  }
}

void ReportFileError(const std::string& path, const Exception& error, std::ostream& err) {
  err << path << ": " << error.Message() << '\n';
}

}  // namespace vzdia::cli
