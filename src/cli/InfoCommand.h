#pragma once

#include <string>

#include "cli/Command.h"

namespace vzdia::cli {

// `vzdia info FILE`: a readable summary of a project file (see ProjectSummary.h). Catalog
// references are shown by their IDs; no product database is needed.
class InfoCommand : public Command {
 public:
  InfoCommand();
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  std::string path_;
};

}  // namespace vzdia::cli
