/*
 * Writes a project's deck plan as a PNG, SVG, PDF or DXF picture, chosen by the extension of the
 * output path. Without -o, the path is the input path with .png. CheckArguments rejects any other
 * extension before the project is used, and CatalogUse picks the product database only for DXF.
 * PNG, SVG and PDF are painted through Qt into a QSaveFile. DXF is built from the zone plan with a
 * deck schedule and an origin taken from the CAD background.
 */
#include "cli/PlanCommand.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "graphics/CadReader.h"
#include "app/CadUseCases.h"
#include "app/DeckSchedule.h"
#include "app/ZonePlan.h"
#include "cli/PaintingApplication.h"
#include "engine/Exceptions.h"
#include "graphics/DeckView.h"
#include "graphics/ZonePlanDxf.h"

namespace vzdia::cli {

namespace {

// Returns the extension with its dot, lower-cased, so "plan.PNG" gives ".png"; a path without an
// extension gives an empty string.
std::string LowerExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Paints the fitted plan onto the device; false when the painter cannot start.
bool PaintPlan(QPaintDevice& device, const TDeck& deck, QSize size, bool grid) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The white fill comes first, which also gives the RGB32 image, created uninitialized, defined
  // pixels everywhere.
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  TDeckPlanPictureOptions options;
  options.Grid = grid;
  PaintDeckPlanFitted(painter, deck, QRectF(QPointF(0, 0), size), options);
  return painter.end();
}

}  // namespace

void TPlanCommand::RegisterProjectOptions(CLI::App& subcommand) {
  AddOutputOption(subcommand, "Picture file: .png, .svg, .pdf or .dxf (default: FILE with .png)");
  subcommand.add_option("--width", width_, "Width in pixels")
      ->check(CLI::Range(kMinSize, kMaxSize));
  subcommand.add_option("--height", height_, "Height in pixels")
      ->check(CLI::Range(kMinSize, kMaxSize));
  subcommand.add_flag("--grid", grid_, "Draw the dot grid");
}

std::string TPlanCommand::PicturePath() const {
  if (HasOutputPath()) return OutputPath();
  // Without -o, "project.dia" gives "project.png" beside it.
  return std::filesystem::path(InputPath()).replace_extension(".png").string();
}

TProjectFileCommand::TCatalogUse TPlanCommand::CatalogUse() const {
  // The extension is compared in lower case, so ".DXF" also asks for the product database.
  return LowerExtension(PicturePath()) == ".dxf" ? PreferProductDatabase : UseStubCatalog;
}

int TPlanCommand::CheckArguments(std::ostream& err) {
  const std::string path = PicturePath();
  const std::string extension = LowerExtension(path);
  if (extension != ".png" && extension != ".svg" && extension != ".pdf" && extension != ".dxf") {
    err << path << ": unknown picture type (use .png, .svg, .pdf or .dxf)\n";
    return kExitFailure;
  }
  return kExitOk;
}

int TPlanCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                     std::ostream& err) {
  const std::string path = PicturePath();
  const std::string extension = LowerExtension(path);
  const TDeck& deck = session.Project().Deck();
  // An empty deck only draws a warning; the picture is still written.
  if (deck.AreaCount() == 0) err << InputPath() << ": the deck has no areas; the plan is empty\n";
  if (extension == ".dxf") return WriteDxf(session, path, out, err);

  // The GUI application is needed only for painting, so DXF output returns before it is made.
  TPaintingApplication gui;
  const QSize size(width_, height_);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed paint
  // leaves any existing picture untouched.
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    err << path << ": " << file.errorString().toStdString() << '\n';
    return kExitFailure;
  }
  bool painted = false;
  if (extension == ".png") {
    QImage image(size, QImage::Format_RGB32);
    painted = PaintPlan(image, deck, size, grid_) && image.save(&file, "PNG");
  } else if (extension == ".svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Deck plan"));
    painted = PaintPlan(svg, deck, size, grid_);
  } else {
    QPdfWriter pdf(&file);
    pdf.setResolution(96);  // one pixel of the picture is one device unit of the page
    // At 96 dpi one pixel is 72/96 point, so a 1024 x 768 picture gives a 768 x 576 pt page.
    pdf.setPageSize(QPageSize(QSizeF(width_ * 72.0 / 96, height_ * 72.0 / 96), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("Deck plan"));
    painted = PaintPlan(pdf, deck, size, grid_);
  }
  // commit is not reached when painting failed, and an uncommitted QSaveFile drops its temporary
  // file when it is destroyed.
  if (!painted || !file.commit()) {
    err << path << ": cannot write the picture";
    if (file.error() != QFileDevice::NoError)
      err << " (" << file.errorString().toStdString() << ")";
    err << '\n';
    return kExitFailure;
  }
  out << path << '\n';
  return kExitOk;
}

int TPlanCommand::WriteDxf(TProjectSession& session, const std::string& path, std::ostream& out,
                           std::ostream& err) {
  const bool imperial = Output().Imperial();
  TZonePlanDxfOptions options;
  options.Imperial = imperial;
  options.Schedule = DeckScheduleGrid(session.Project(), imperial, Output().Texts());
  const TDeck& deck = session.Project().Deck();
  // The DXF origin is the plan's origin on its CAD background.
  const TCadOrigin origin = PlanOriginOnBackground(deck);
  options.Origin = {origin.X, origin.Y};
  // A CAD background that is set but has no readable drawing only draws a warning, and writing
  // goes on.
  if (deck.CadKind() != TCadKind::None && deck.CadDrawing() == nullptr)
    err << InputPath()
        << ": the CAD background cannot be read; the plan is written with its origin at 0,0\n";
  // Failures while building or writing the drawing arrive as the app's Exception and end in
  // kExitFailure.
  try {
    WriteZonePlanDxf(BuildZonePlan(session.Project().Deck(), PlanTextHeights(imperial)), options,
                     path);
  } catch (const Exception& e) {
    err << path << ": cannot write the drawing (" << e.what() << ")\n";
    return kExitFailure;
  }
  out << path << '\n';
  return kExitOk;
}

// Returns the address of the session's CAD reader, which is never null.
const ICadReader* TPlanCommand::DrawingReader(TProjectSession& session) {
  return &session.CadReader();
}

}  // namespace vzdia::cli
