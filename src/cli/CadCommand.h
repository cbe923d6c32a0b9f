#pragma once

#include <optional>
#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia cad FILE --import DRAWING [--scale S] -o OUT`: the DXF or DWG file DRAWING (kind by
// its extension) becomes the background of the deck plan, its bytes kept as they are;
// `vzdia cad FILE --clear -o OUT` drops the drawing; --scale alone sets the scale (inches per
// drawing unit, at least 0.01). `vzdia cad FILE --info`: the drawing's kind, size, scale,
// extents in drawing units and its entity and layer counts. A drawing the CAD kit cannot read
// is status 2 and nothing is written.
class TCadCommand : public TProjectFileCommand {
 public:
  explicit TCadCommand(TOutputContext& output)
      : TProjectFileCommand("cad", "Import, clear or describe the CAD drawing behind the deck plan",
                            output, UseStubCatalog) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int CheckArguments(std::ostream& err) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
  const ICadReader* DrawingReader(TProjectSession& session) override;

 private:
  int Info(TProjectSession& session, std::ostream& out);

  std::string import_;
  bool clear_ = false;
  bool info_ = false;
  std::optional<double> scale_;
};

}  // namespace vzdia::cli
