#include "cli/DeflectionCommand.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "app/AreaUseCases.h"
#include "app/EnumerationTexts.h"
#include "app/DisplayUnits.h"
#include "app/ResultTexts.h"

namespace vzdia::cli {

void TDeflectionCommand::RegisterProjectOptions(CLI::App& subcommand) {
  subcommand.add_option("--area", area_, "Area (A to E)")->required();
  subcommand.add_option("--chord-area", chordArea_, "Chord angle area A (in.^2, or mm^2)");
  subcommand.add_option("--wind", wind_, "Wind line load (plf, or N/mm)");
  subcommand.add_option("--seismic", seismic_, "Seismic line load (plf, or N/mm)");
  AddOutputOption(subcommand, "Save the project with the new inputs");
}

int TDeflectionCommand::ExecuteWithProject(TProjectSession& session, std::ostream& out,
                                           std::ostream& err) {
  TDiaProject& project = session.Project();
  const int index = ParseAreaIndex(area_, project, err);
  if (index < 0) return kExitFailure;
  TArea& area = project.Deck().Areas(index);
  const bool imperial = Output().Imperial();
  const TDisplayUnits units(imperial);
  SetDeflectionInputs(area, chordArea_.value_or(units.ChordArea().ToDisplay(area.ChordArea())),
                      wind_.value_or(units.Shear().ToDisplay(area.WindLineLoad())),
                      seismic_.value_or(units.Shear().ToDisplay(area.SeismicLineLoad())), imperial);
  const TDeflectionTexts t = DeflectionTexts(area, imperial);
  out << "Area " << AreaLetter(index) << "\n";
  PrintTable(out, {{"Chord angle area A", t.ChordArea + " " + units.ChordArea().PlainLabel()},
                   {"Moment of inertia I", t.MomentOfInertia}});
  out << '\n';
  const std::string load = " " + units.Shear().PlainLabel();
  PrintTable(out, {{"", "Wind", "Seismic"},
                   {"Line load W", t.WindLoad + load, t.SeismicLoad + load},
                   {"Flange deflection", t.FlangeWind, t.FlangeSeismic},
                   {"Web deflection", t.WebWind, t.WebSeismic},
                   {"Total deflection", t.TotalWind, t.TotalSeismic}});
  if (!CanCalculateDeflection(area)) {
    err << "note: web deflections need steel deck and a solution in every zone of the area\n";
  }
  return HasOutputPath() ? SaveProject(session, err) : kExitOk;
}

}  // namespace vzdia::cli
