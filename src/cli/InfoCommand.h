#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia info FILE`: a readable summary of a project file (see ProjectSummary.h) in the units
// and language of the output context. Catalog records are named as the zones grid names them,
// from the product database; without one they are shown by their IDs ("#12").
class TInfoCommand : public TProjectFileCommand {
 public:
  explicit TInfoCommand(TOutputContext& output)
      : TProjectFileCommand("info", "Print a summary of a project file", output,
                            PreferProductDatabase) {}

 protected:
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
};

}  // namespace vzdia::cli
