/*
 * Parses the command-line axes of a zone load table, finds the zone to tabulate and runs the
 * zone-table command. execute reads, connects and opens the project session in that order, then
 * opens the output context and finds the zone with ConfiguredZone. It builds the grid through
 * GenerateZoneLoadTable, which turns each axis text into a TTableAxis with ParseTableAxis, then
 * prints the grid and may export it. The two axes share one bySpacing out-parameter, which starts
 * at -1 so that the project's sidelap definition applies when neither axis names count or spacing.
 */
#include "cli/ZoneTableCommand.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/AreaUseCases.h"
#include "app/CatalogTexts.h"
#include "app/EnumerationTexts.h"
#include "app/LoadTable.h"
#include "engine/DesignCalc.h"

namespace vzdia::cli {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  // std::getline drops a trailing empty field, so it is added back: "pattern:" gives {"pattern",
  // ""}, while an empty text gives no parts at all.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

// The whole text must be used: "3.5" passes, but "3.5ft" stops at 3 characters and fails. The
// exceptions of std::stod (no digits, out of range) are caught and end in the same EArgumentError
// that names the axis.
double ParseNumber(const std::string& text, const std::string& axisText) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  throw EArgumentError("\"" + axisText + "\": \"" + text + "\" is not a number");
}

}  // namespace

TTableAxis ParseTableAxis(const std::string& axisText, const IProductCatalog& catalog,
                          const TArea& area, TDeckConstruction construction, bool imperial,
                          int& bySpacing) {
  const std::vector<std::string> parts = Split(axisText, ':');
  // An empty axis text has no parts, so kind is empty and reaches the unknown-kind error.
  const std::string kind = parts.empty() ? "" : parts[0];
  TTableAxis axis;
  auto range = [&](std::size_t count) {
    // The number of fields after the kind must be exact. With count 3, "span:3:8" has 3 parts
    // instead of 4 and gets the FROM:TO:STEP hint.
    if (parts.size() != count + 1) {
      throw EArgumentError("\"" + axisText + "\": expected " + kind +
                           (count == 3 ? ":FROM:TO:STEP" : ":FROM:TO"));
    }
  };
  if (kind == "span" || kind == "count" || kind == "spacing") {
    range(3);
    // count and spacing both become Sidelaps; only bySpacing tells them apart.
    axis.Param = kind == "span" ? TTableParam::Span : TTableParam::Sidelaps;
    axis.From = ParseNumber(parts[1], axisText);
    axis.To = ParseNumber(parts[2], axisText);
    axis.Increment = ParseNumber(parts[3], axisText);
    // span leaves bySpacing as it was. Columns are parsed before rows, so when both axes are
    // sidelap kinds, the row axis decides.
    if (kind != "span") bySpacing = kind == "spacing" ? 1 : 0;
  } else if (kind == "gauge") {
    range(2);
    axis.Param = TTableParam::Thickness;
    const std::vector<int> gauges = GaugeChoices(construction);
    const double from = ParseNumber(parts[1], axisText);
    const double to = ParseNumber(parts[2], axisText);
    for (double gauge : {from, to}) {
      // FROM and TO must each equal one of the construction's gauges exactly, so 16.5 fails. This
      // also makes the int casts below exact.
      if (std::find(gauges.begin(), gauges.end(), gauge) == gauges.end()) {
        throw EArgumentError("\"" + axisText + "\": gauges 16, 18, ... " +
                             std::to_string(gauges.back()));
      }
    }
    axis.ThicknessFrom = ThicknessEntry(static_cast<int>(from));
    axis.ThicknessTo = ThicknessEntry(static_cast<int>(to));
  } else if (kind == "pattern") {
    axis.Param = TTableParam::Patterns;
    // Passes 0 as the panel ID when the area has no deck panel.
    const auto all = catalog.GetPatterns(construction, area.DeckPanel() ? area.DeckPanel()->ID : 0);
    // A bare "pattern" takes every pattern. "pattern:" yields one empty name, which must then
    // match a pattern name.
    if (parts.size() == 1) {
      axis.Patterns = all;
    } else {
      for (const std::string& name : Split(parts[1], ',')) {
        const TFastenerPattern* found = nullptr;
        for (const TFastenerPattern* pattern : all) {
          // When names repeat, the last matching pattern wins. A name listed twice adds its
          // pattern twice.
          if (PatternName(pattern, imperial) == name) found = pattern;
        }
        if (!found)
          throw EArgumentError("\"" + axisText + "\": no pattern \"" + name +
                               "\" for the area's panel");
        axis.Patterns.push_back(found);
      }
    }
  } else if (kind == "connector") {
    axis.Param = TTableParam::SidelapTypes;
    if (parts.size() == 1) {
      axis.SidelapFasteners = catalog.GetSidelapFasteners();
    } else {
      for (const std::string& id : Split(parts[1], ',')) {
        const TSidelapFastener* found =
            catalog.GetSidelapFastener(static_cast<std::int32_t>(ParseNumber(id, axisText)));
        if (!found) throw EArgumentError("\"" + axisText + "\": no sidelap connector " + id);
        axis.SidelapFasteners.push_back(found);
      }
    }
  } else {
    throw EArgumentError("\"" + axisText +
                         "\": the kinds are span, count, spacing, gauge, pattern and connector");
  }
  return axis;
}

const TZone* ConfiguredZone(const TDiaProject& project, const std::string& area, int zone,
                            std::ostream& err, int* areaIndex) {
  // A negative index from either parser ends the lookup with null; err is passed on to them for
  // their messages.
  const int index = ParseAreaIndex(area, project, err);
  if (index < 0) return nullptr;
  const int zoneIndex = ParseZoneIndex(zone, project.Deck().Areas(index), err);
  if (zoneIndex < 0) return nullptr;
  const TZone& found = project.Deck().Areas(index).Zones(zoneIndex);
  if (!found.HasSolution()) {
    // Names the area and zone as typed on the command line.
    err << "zone " << zone << " of area " << area
        << " has no configuration; run `vzdia optimize` first\n";
    return nullptr;
  }
  // areaIndex is written only when a zone is returned.
  if (areaIndex != nullptr) *areaIndex = index;
  return &found;
}

TTextGrid GenerateZoneLoadTable(TZoneTableGenerator& generator, const IProductCatalog& catalog,
                                const TDiaProject& project, const TArea& area,
                                const std::string& cols, const std::string& rows, bool imperial,
                                const std::string& title) {
  const bool projectBySpacing = project.DesignSettings().SidelapsBySpacing();
  TLoadTableRequest request;
  request.Imperial = imperial;
  const TPanelMomentTable* moments = &area.PanelMoments();
  // Captures the area's moment table by address, so the request must not outlive area.
  request.PanelMoment = [moments](int gauge) { return moments->Moment(gauge); };
  // -1 means neither axis named a sidelap kind.
  int bySpacing = -1;
  const TDeckConstruction construction = project.Deck().Construction();
  request.Columns = cols.empty()
                        ? DefaultColumnAxis(imperial)
                        : ParseTableAxis(cols, catalog, area, construction, imperial, bySpacing);
  request.Rows = rows.empty()
                     ? DefaultRowAxis(projectBySpacing, imperial)
                     : ParseTableAxis(rows, catalog, area, construction, imperial, bySpacing);
  // For example, with no axis of kind count or spacing, the project setting applies; "--rows
  // count:1:10:1" gives false whatever the project says.
  request.SidelapsBySpacing = bySpacing < 0 ? projectBySpacing : bySpacing == 1;
  return GenerateLoadTable(generator, request, title);
}

TZoneTableCommand::TZoneTableCommand(TOutputContext& output, std::string name)
    : TCommand(std::move(name), "Load table of a zone: design shear over two varied parameters"),
      output_(output) {}

void TZoneTableCommand::RegisterOptions(CLI::App& subcommand) {
  subcommand.add_option("file", inputPath_, "Project file")->required();
  RegisterTableOptions(subcommand);
  // Comes after RegisterTableOptions because --area and --zone must already exist to be looked up.
  for (const char* name : {"--area", "--zone"}) subcommand.get_option(name)->required();
}

void TZoneTableCommand::RegisterTableOptions(CLI::App& subcommand) {
  // The option pointers are kept so that execute and AnyTableOptionGiven can ask whether each
  // option was given.
  areaOption_ = subcommand.add_option("--area", area_, "Area (A to E)");
  zoneOption_ = subcommand.add_option("--zone", zone_, "Zone number (1 to 5)");
  auto* cols = subcommand.add_option(
      "--cols", cols_, "Column parameter (default span:3:8:0.5, or span:900:2400:150 in SI units)");
  auto* rows = subcommand.add_option("--rows", rows_,
                                     "Row parameter (default spacing:3:36:3 or count:1:10:1 by "
                                     "the project's sidelap definition)");
  auto* xlsx = subcommand.add_option("--xlsx", xlsxPath_, "Also write the table as an XLSX sheet");
  auto* csv = subcommand.add_option("--csv", csvPath_, "Also write the table as CSV");
  // --xlsx and --csv cannot both be given.
  xlsx->excludes(csv);
  // --program-dir is left out, so AnyTableOptionGiven ignores it.
  tableOptions_ = {areaOption_, zoneOption_, cols, rows, xlsx, csv};
  session_.RegisterProgramDir(subcommand);
}

bool TZoneTableCommand::AnyTableOptionGiven() const {
  for (const CLI::Option* option : tableOptions_) {
    if (option->count() > 0) return true;
  }
  return false;
}

int TZoneTableCommand::execute(std::istream&, std::ostream& out, std::ostream& err) {
  // Checked here as well because RegisterTableOptions alone does not mark these options required,
  // as in the load-table form.
  if (inputPath_.empty() || areaOption_->count() == 0 || zoneOption_->count() == 0) {
    err << Name() << ": the load table of a zone needs the project FILE, --area and --zone\n";
    return kExitFailure;
  }
  // The steps run in order, and the first status that is not kExitOk is returned unchanged.
  if (const int status = session_.Read(inputPath_, err); status != kExitOk) return status;
  if (const int status = session_.Connect(err); status != kExitOk) return status;
  if (const int status = session_.Open(err); status != kExitOk) return status;
  // The output context is opened after the session so that it can use the session's program
  // folder.
  if (!output_.Open(err, session_.ProgramDir())) return kExitFailure;
  TDiaProject& project = session_.Project();
  int areaIndex = -1;
  const TZone* found = ConfiguredZone(project, area_, zone_, err, &areaIndex);
  if (found == nullptr) return kExitFailure;
  const TZone& zone = *found;
  const TArea& area = project.Deck().Areas(areaIndex);
  TTextGrid grid;
  // table owns the generator, and it stays alive while the grid is built.
  TZoneLoadTableCalc table(session_.Data(), zone);
  TZoneTableGenerator& generator = table.Generator();
  try {
    grid = GenerateZoneLoadTable(generator, session_.Data().Catalog(), project, area, cols_, rows_,
                                 output_.Imperial(),
                                 output_.Texts()("G_ResTableDlg_TblHdr_DesignShear"));
  } catch (const EHugeTableError& e) {
    // The message of EHugeTableError is looked up as a text key in the chosen language.
    err << output_.Texts()(e.Message()) << '\n';
    return kExitFailure;
  } catch (const EArgumentError& e) {
    err << Name() << ": " << e.Message() << '\n';
    return kExitFailure;
  } catch (const Exception& e) {
    err << inputPath_ << ": load table failed (" << e.ClassName() << ": " << e.Message() << ")\n";
    // Any other engine exception counts as an engine failure and gets its own exit status.
    return kExitEngineError;
  }
  if (grid.empty()) {
    err << "the table has no rows or no columns\n";
    return kExitFailure;
  }
  const TTextLookup text = output_.Texts();
  // zone_ - 1 turns the typed 1-based zone number into an index.
  out << ZoneTitle(areaIndex, zone_ - 1, text) << "\n";
  PrintTable(out, grid);
  const TTextGrid noted = WithBucklingNote(grid, output_.Texts());
  // WithBucklingNote may add a row. When it does, the first cell of that last row is printed below
  // the table.
  if (noted.size() > grid.size()) out << "\n" << noted.back().front() << "\n";
  try {
    // The exports take the noted grid, so the files carry the note too. An export error ends with
    // a failure after the table has already been printed.
    if (!xlsxPath_.empty()) ExportTableXlsx(noted, xlsxPath_);
    if (!csvPath_.empty()) ExportTableCsv(noted, csvPath_);
  } catch (const Exception& e) {
    err << e.Message() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace vzdia::cli
