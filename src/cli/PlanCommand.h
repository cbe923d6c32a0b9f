#pragma once

#include <string>

#include "cli/ProjectFileCommand.h"

namespace vzdia::cli {

// `vzdia plan FILE [-o OUT] [--width PX] [--height PX] [--grid]`: the deck plan of a project
// fitted to its areas, as the report shows it, written as PNG, SVG or PDF (by the extension of
// OUT; default: FILE with the extension .png); or, for OUT.dxf, the zone plan with its
// schedule as a DXF drawing at real size (inches, or millimetres with --si). Runs without a
// display.
class TPlanCommand : public TProjectFileCommand {
 public:
  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 10000;

  explicit TPlanCommand(TOutputContext& output)
      : TProjectFileCommand("plan", "Write the deck plan of a project file as PNG, SVG, PDF or DXF",
                            output, UseStubCatalog) {}

 protected:
  void RegisterProjectOptions(CLI::App& subcommand) override;
  int CheckArguments(std::ostream& err) override;
  int ExecuteWithProject(TProjectSession& session, std::ostream& out, std::ostream& err) override;
  // The schedule of the DXF names the catalog's products: the product database when it opens.
  TCatalogUse CatalogUse() const override;
  // The plan is painted with its drawing.
  const ICadReader* DrawingReader(TProjectSession& session) override;

 private:
  std::string PicturePath() const;
  int WriteDxf(TProjectSession& session, const std::string& path, std::ostream& out,
               std::ostream& err);

  int width_ = 800;
  int height_ = 600;
  bool grid_ = false;
};

}  // namespace vzdia::cli
