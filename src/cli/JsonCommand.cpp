/*
 * Reads one JSON document from stdin or a named file, parses it and passes it to the subclass's
 * Process. Failures map to exit codes: kExitFailure when the file cannot be opened,
 * kExitBadDocument for an EDocumentError and kExitEngineError for any other engine Exception.
 */
#include "cli/JsonCommand.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "cli/EngineJson.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {

void TJsonCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", inputPath_, "JSON input document (stdin when omitted or -)");
}

bool TJsonCommand::ReadText(std::istream& in, std::string& text, std::ostream& err) const {
  // In one piece through the stream buffer: reading character by character costs a large
  // request a millisecond.
  const auto readAll = [&text](std::istream& from) {
    std::ostringstream buffer;
    buffer << from.rdbuf();
    text = std::move(buffer).str();
  };
  if (inputPath_.empty() || inputPath_ == "-") {
    readAll(in);
    return true;
  }
  // Binary mode passes the bytes to the parser exactly as they are in the file.
  std::ifstream file(inputPath_, std::ios::binary);
  if (!file) {
    err << inputPath_ << ": cannot open: " << std::strerror(errno) << '\n';
    return false;
  }
  readAll(file);
  return true;
}

int TJsonCommand::execute(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadText(in, text, err)) return kExitFailure;
  try {
    nlohmann::json document = ParseDocument(text);
    Process(TJsonNode(document), out);
    return kExitOk;
  } catch (const EDocumentError& e) {
    err << e.Message() << '\n';
    return kExitBadDocument;
  } catch (const Exception& e) {
    ReportEngineError(e, out, err);
    return kExitEngineError;
  }
}

void TJsonCommand::ReportEngineError(const Exception& error, std::ostream& out, std::ostream&) {
  WriteJson(out, ErrorToJson(error));
}

}  // namespace vzdia::cli
