#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia deflection FILE --area A [--chord-area X --wind W --seismic S] [-o OUT]`: the
// deflections of an area for its wind and seismic line loads, in the units of the tool's
// --si / --imperial. Inputs given are stored in the area (in.^2 and plf, or mm^2 and N/mm in
// SI units) and saved with -o.
class TDeflectionCommand : public TProjectFileCommand {
 public:
  explicit TDeflectionCommand(TOutputContext& output)
      : TProjectFileCommand("deflection", "Deflections of an area under its line loads", output) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;

 private:
  std::string area_;
  std::optional<double> chordArea_;
  std::optional<double> wind_;
  std::optional<double> seismic_;
};

}  // namespace vzdia::cli
