/*
 * Implements `vzdia deflection`. It finds the area named by --area and stores the chord area and
 * line loads in that area, using the given values and keeping the stored value for any option left
 * out. It prints the area's section properties and its wind and seismic deflections as two tables,
 * and saves the project only when -o is given. Inputs and outputs use the display units chosen
 * with --si / --imperial.
 */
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
  // ParseAreaIndex gives a negative index for an area that is unknown or malformed, and the
  // command then ends with status 1.
  if (index < 0) return kExitFailure;
  TArea& area = project.Deck().Areas(index);
  const bool imperial = Output().Imperial();
  const TDisplayUnits units(imperial);
  // Each option left out falls back to the area's stored value, converted to display units.
  // SetDeflectionInputs therefore receives a full set of values in one unit system, and imperial
  // tells it which one.
  SetDeflectionInputs(area, chordArea_.value_or(units.ChordArea().ToDisplay(area.ChordArea())),
                      wind_.value_or(units.Shear().ToDisplay(area.WindLineLoad())),
                      seismic_.value_or(units.Shear().ToDisplay(area.SeismicLineLoad())), imperial);
  const TDeflectionTexts t = DeflectionTexts(area, imperial);
  const TTextLookup text = Output().Texts();
  // Looks up a text by key and passes the English wording along with the key.
  auto T = [&text](const char* key, const char* english) {
    return LookupText(text, {key, english});
  };
  out << T("R_Area", "Area") << " " << AreaLetter(index) << "\n";
  PrintTable(out, {{T("R_ChordAngleAreaA", "Chord angle area A"),
                    t.ChordArea + " " + units.ChordArea().PlainLabel()},
                   {T("R_MomentOfInertiaI", "Moment of inertia I"), t.MomentOfInertia}});
  out << '\n';
  const std::string load = " " + units.Shear().PlainLabel();
  // The first cell of the header row is empty so that Wind and Seismic stand over the value
  // columns.
  PrintTable(out, {{"", T("R_Wind", "Wind"), T("R_Seismic", "Seismic")},
                   {T("R_LineLoadW", "Line load W"), t.WindLoad + load, t.SeismicLoad + load},
                   {T("R_FlangeDeflection", "Flange deflection"), t.FlangeWind, t.FlangeSeismic},
                   {T("R_WebDeflection", "Web deflection"), t.WebWind, t.WebSeismic},
                   {T("R_TotalDeflection", "Total deflection"), t.TotalWind, t.TotalSeismic}});
  // The tables are printed even when the web deflection cannot be calculated. The note goes to
  // stderr and leaves the exit status unchanged.
  if (!CanCalculateDeflection(area)) {
    err << "note: "
        << T("R_NoteWebDeflection",
             "web deflections need steel deck and a solution in every zone of the area")
        << "\n";
  }
  // Without -o the new inputs are printed but not written anywhere.
  return HasOutputPath() ? SaveProject(session, err) : kExitOk;
}

}  // namespace vzdia::cli
