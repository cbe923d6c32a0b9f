#pragma once

// A command that reads one JSON document from a file argument or stdin and writes its answer
// as JSON to stdout. A document of the wrong shape gives a one-line error on stderr that
// names the field and exit status 2; an engine error gives {"error": {"class", "message"}}
// on stdout and exit status 3. Nothing else is written in either case.

#include <string>

#include <nlohmann/json.hpp>

#include "cli/Command.h"
#include "app/JsonReader.h"

namespace vzdia::cli {

class TJsonCommand : public TCommand {
 public:
  using TCommand::TCommand;

  // Adds the optional positional argument "file" ("-" or none: stdin).
  void RegisterOptions(CLI::App& subcommand) override;
  // The document's path, for a command that parses the argument itself.
  void SetInputPath(std::string path) { inputPath_ = std::move(path); }
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 protected:
  // Reads the whole document, runs the engine and only then writes the answer to out, so
  // that an error leaves out untouched. Raises EDocumentError for a bad document; engine
  // errors propagate.
  virtual void Process(const TJsonNode& document, std::ostream& out) = 0;
  // Reports an engine error; by default the JSON error object on out.
  virtual void ReportEngineError(const Exception& error, std::ostream& out, std::ostream& err);

 private:
  bool ReadText(std::istream& in, std::string& text, std::ostream& err) const;

  std::string inputPath_;
};

}  // namespace vzdia::cli
