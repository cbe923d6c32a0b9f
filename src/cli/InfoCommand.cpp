/*
 * Prints the project summary with the output context's settings and returns kExitOk in every case.
 */
#include "cli/InfoCommand.h"

#include "cli/ProjectSummary.h"

namespace vzdia::cli {

int TInfoCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream&) {
  WriteProjectSummary(session.Project(), Output(), out);
  return kExitOk;
}

}  // namespace vzdia::cli
