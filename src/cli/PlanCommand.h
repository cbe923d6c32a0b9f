#pragma once

#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia plan FILE [-o OUT] [--width PX] [--height PX] [--grid]`: the deck plan of a project
// fitted to its areas, as the report shows it, written as PNG, SVG or PDF (by the extension of
// OUT; default: FILE with the extension .png). Runs without a display.
class TPlanCommand : public TProjectFileCommand {
 public:
  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 10000;

  explicit TPlanCommand(TOutputContext& output)
      : TProjectFileCommand("plan", "Write the deck plan of a project file as PNG, SVG or PDF",
                            output, UseStubCatalog) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int CheckArguments(std::ostream& err) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
  // The plan is painted with its drawing.
  const ICadReader* DrawingReader(TProjectSession& session) override;

 private:
  std::string PicturePath() const;

  int width_ = 800;
  int height_ = 600;
  bool grid_ = false;
};

}  // namespace vzdia::cli
