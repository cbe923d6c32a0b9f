#pragma once

#include <string>

#include "cli/Command.h"
#include "cli/ProjectSession.h"

namespace vzdia::cli {

// `vzdia plan FILE [-o OUT] [--width PX] [--height PX] [--grid]`: the deck plan of a project
// fitted to its areas, as the report shows it, written as PNG, SVG or PDF (by the extension of
// OUT; default: FILE with the extension .png). Runs without a display.
class PlanCommand : public Command {
 public:
  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 10000;

  PlanCommand() : Command("plan", "Write the deck plan of a project file as PNG, SVG or PDF") {}
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 private:
  TProjectSession session_;
  std::string inputPath_;
  std::string outputPath_;
  int width_ = 800;
  int height_ = 600;
  bool grid_ = false;
};

}  // namespace vzdia::cli
