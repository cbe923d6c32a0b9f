#include "cli/CadCommand.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/CadUseCases.h"
#include "app/EditorLimits.h"
#include "graphics/CadDrawing.h"
#include "graphics/CadReader.h"
#include "model/AtomicFile.h"

namespace vzdia::cli {

void TCadCommand::RegisterProjectOptions(CLI::App& subcommand) {
  AddOutputOption(subcommand, "Project file to write (with --import, --clear or --scale)");
  subcommand.add_option("--import", import_, "DXF or DWG file to put behind the deck plan");
  subcommand.add_flag("--clear", clear_, "Remove the drawing");
  subcommand.add_option("--scale", scale_,
                        "Inches per drawing unit (0.01 to 100000; with --import, the drawing's "
                        "$INSUNITS when not given)");
  subcommand.add_flag("--info", info_, "Describe the drawing");
}

int TCadCommand::CheckArguments(std::ostream& err) {
  const int actions = (import_.empty() ? 0 : 1) + (clear_ ? 1 : 0) + (info_ ? 1 : 0);
  if (actions > 1 || (actions == 0 && !scale_)) {
    err << "cad: give one of --import DRAWING, --clear or --info (or --scale alone)\n";
    return kExitFailure;
  }
  if (info_ && (scale_ || HasOutputPath())) {
    err << "cad: --info changes nothing; it takes neither --scale nor -o\n";
    return kExitFailure;
  }
  if (!info_ && !HasOutputPath()) {
    err << "cad: -o OUT is needed to write the changed project\n";
    return kExitFailure;
  }
  if (!import_.empty() && CadKindOfFile(QString::fromStdString(import_)) == TCadKind::None) {
    err << import_ << ": unknown CAD file type (use .dxf or .dwg)\n";
    return kExitFailure;
  }
  return kExitOk;
}

int TCadCommand::Info(TProjectSession& session, std::ostream& out) {
  const TDeck& deck = session.Project().Deck();
  TCadFacts facts;
  if (deck.CadKind() != TCadKind::None && !deck.CadData().empty()) {
    facts.Kind = deck.CadKind();
    facts.Bytes = deck.CadData().size();
    facts.Scale = deck.CadScale();
    try {
      const auto drawing = session.CadReader().ReadDrawing(deck.CadData(), deck.CadKind());
      const TCadModel& model = drawing->Model();
      facts.Empty = model.Empty;
      facts.Extents = model.Extents;
      facts.Entities = model.EntityCount;
      facts.Layers = model.LayerCount;
      facts.InsUnits = model.InsUnits;
      facts.Damage = model.Damage;
    } catch (const ECadError& error) {
      facts.ReadError = error.what();
    }
  }
  out << CadFactsText(facts, Output().Texts());
  return kExitOk;
}

int TCadCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                    std::ostream& err) {
  if (info_) return Info(session, out);
  TDeck& deck = session.Project().Deck();
  // The import reads strictly: a drawing the kit cannot read is refused, not kept unshown.
  TCadReaderOptions options = session.CadReader().Options();
  options.KeepUnreadable = false;
  const TCadReader strict(options);
  deck.SetCadReader(&strict);
  try {
    // A file with nothing to draw never replaces a background by nothing, as in the window.
    std::optional<double> scale = scale_;
    // The drawing the scale applies to: the one imported, else the project's own.
    std::optional<TCadExtents> extents;
    if (!import_.empty()) {
      const auto drawing = strict.ReadDrawing(ReadWholeFile(import_),
                                              CadKindOfFile(QString::fromStdString(import_)));
      if (drawing) extents = drawing->Extents();
      if (drawing && drawing->Model().Empty) throw ECadError("the drawing has nothing to draw");
      // A drawing read past damage is imported as far as it was read, and the user told.
      if (drawing && drawing->Damage() != nullptr)
        err << import_ << ": " << CadDamageText(*drawing->Damage(), Output().Texts()) << '\n';
      // Without a scale, the drawing's own unit gives it.
      if (!scale && drawing) scale = InchesPerDrawingUnit(drawing->InsUnits());
    }
    if (import_.empty() && !clear_ && deck.CadKind() != TCadKind::None && !deck.CadData().empty()) {
      try {
        extents = session.CadReader().ReadDrawing(deck.CadData(), deck.CadKind())->Extents();
      } catch (const ECadError&) {
        // A background that cannot be read is still given the scale.
      }
    }
    // A scale that draws nothing is refused, as in the window; the project stays as it was.
    if (scale_ && !clear_) {
      const std::string refusal = CadScaleRefusal(*scale_, extents ? &*extents : nullptr,
                                                  Output().Imperial(), Output().Texts());
      if (!refusal.empty()) {
        deck.SetCadReader(&session.CadReader());
        err << "cad: " << refusal << '\n';
        return kExitFailure;
      }
    }
    // A scale beyond the limits is stored as the limit, and the user told which.
    if (scale_) {
      const std::string note =
          EditorLimitNote(LookupText(Output().Texts(), {"G_CadInfo_Scale", "Scale"}), *scale_,
                          LimitCadScale(*scale_), 2, "in.", Output().Texts());
      if (!note.empty()) err << note << '\n';
    }
    ChangeCadBackground(deck, import_, clear_, scale);
  } catch (const ECadError& error) {
    deck.SetCadReader(&session.CadReader());
    err << import_ << ": the CAD drawing cannot be read (" << error.what() << ")\n";
    return kExitBadDocument;
  } catch (const std::exception& error) {
    deck.SetCadReader(&session.CadReader());
    err << import_ << ": " << error.what() << '\n';
    return kExitFailure;
  }
  deck.SetCadReader(&session.CadReader());
  if (const int status = SaveProject(session, err); status != kExitOk) return status;
  out << OutputPath() << '\n';
  return kExitOk;
}

const ICadReader* TCadCommand::DrawingReader(TProjectSession& session) {
  return &session.CadReader();
}

}  // namespace vzdia::cli
