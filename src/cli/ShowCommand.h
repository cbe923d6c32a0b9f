#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia show FILE`: the zones grid of every area as a text table, with the texts of the
// chosen language and the chosen units (the tool's --si / --imperial / --lang).
class TShowCommand : public TProjectFileCommand {
 public:
  explicit TShowCommand(TOutputContext& output)
      : TProjectFileCommand("show", "Print the zones grid of every area of a project file",
                            output) {}

 protected:
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
};

}  // namespace vzdia::cli
