#pragma once

#include <optional>
#include <string>

#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia deflection FILE --area A [--chord-area X --wind W --seismic S] [-o OUT]`: the
// deflections of an area for its wind and seismic line loads, in the units of the tool's
// --si / --imperial. Inputs given are stored in the area (in.^2 and plf, or mm^2 and N/mm in
// SI units) and saved with -o.
class DeflectionCommand : public Command {
 public:
  explicit DeflectionCommand(TOutputContext& output)
      : Command("deflection", "Deflections of an area under its line loads"), output_(output) {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
  std::string area_;
  std::optional<double> chordArea_;
  std::optional<double> wind_;
  std::optional<double> seismic_;
};

}  // namespace vzdia::cli
