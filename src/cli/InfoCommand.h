#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia info FILE`: a readable summary of a project file (see ProjectSummary.h) in the units
// and language of the output context. Catalog references are shown by their IDs; no product
// database is needed.
class TInfoCommand : public TProjectFileCommand {
 public:
  explicit TInfoCommand(TOutputContext& output)
      : TProjectFileCommand("info", "Print a summary of a project file", output, UseStubCatalog) {}

 protected:
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
};

}  // namespace vzdia::cli
