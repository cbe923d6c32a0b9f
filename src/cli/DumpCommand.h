#pragma once

#include <string>

#include "cli/Command.h"

namespace vzdia::cli {

// `vzdia dump FILE`: the SDF tree of any SDF file as JSON (see SdfJson.h). A file the
// container cannot read gives its error on stderr and exit status 2.
class TDumpCommand : public TCommand {
 public:
  TDumpCommand();
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  std::string path_;
};

}  // namespace vzdia::cli
