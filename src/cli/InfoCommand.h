#pragma once

#include <string>

#include "cli/Command.h"

namespace vzdia::cli {

class TOutputContext;

// `vzdia info FILE`: a readable summary of a project file (see ProjectSummary.h) in the units
// and language of the output context. Catalog references are shown by their IDs; no product
// database is needed.
class InfoCommand : public Command {
 public:
  explicit InfoCommand(TOutputContext& output);
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  std::string path_;
};

}  // namespace vzdia::cli
