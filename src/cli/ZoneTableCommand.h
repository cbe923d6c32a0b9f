#pragma once

#include <string>
#include <vector>

#include "app/LoadTable.h"
#include "cli/Command.h"
#include "cli/OutputContext.h"
#include "cli/ProjectSession.h"

namespace CLI {
class Option;
}

namespace vzdia::cli {

// One table axis from its command-line text axisText (span:FROM:TO:STEP, count:..., spacing:...,
// gauge:FROM:TO, pattern[:NAMES], connector[:IDS]); a sidelap kind sets bySpacing to 1 for
// spacing, 0 for count. Raises EArgumentError with the reason.
TTableAxis ParseTableAxis(const std::string& axisText, const IProductCatalog& catalog,
                          const TArea& area, TDeckConstruction construction, bool imperial,
                          int& bySpacing);

// The zone named by --area and --zone when it has a configuration to tabulate; null after a
// message on err. areaIndex receives the area's index.
const TZone* ConfiguredZone(const TDiaProject& project, const std::string& area, int zone,
                            std::ostream& err, int* areaIndex = nullptr);

// Generates the zone's load table with the zone's `generator` over two axes in their
// command-line form (empty: the default axes of the unit system) and returns its texts under
// `title`. Raises EHugeTableError, EArgumentError for a bad axis, or the engine's errors.
TTextGrid GenerateZoneLoadTable(TZoneTableGenerator& generator, const IProductCatalog& catalog,
                                const TDiaProject& project, const TArea& area,
                                const std::string& cols, const std::string& rows, bool imperial,
                                const std::string& title);

// `vzdia zone-table FILE --area A --zone N --cols span:3:8:0.5 --rows spacing:3:36:3
// [--xlsx OUT | --csv OUT]`, also the zone form of `vzdia load-table`: the design shear strength
// of the zone's configuration while two parameters vary, in the units and language of the
// tool's --si / --imperial / --lang. Axis kinds: span:FROM:TO:STEP (ft, or mm in SI units),
// count:FROM:TO:STEP, spacing:FROM:TO:STEP (in. or mm), gauge:FROM:TO (e.g. gauge:16:22),
// pattern[:NAME,NAME...] and connector[:ID,ID...] (all of them when no list is given).
class TZoneTableCommand : public TCommand {
 public:
  // name: the command's name in its messages (zone-table, or load-table for its zone form).
  explicit TZoneTableCommand(TOutputContext& output, std::string name = "zone-table");
  // The project file, --area and --zone required, and the table's options.
  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

  // For a command that takes the project file as its own argument: --area, --zone (checked
  // when the command runs), --cols, --rows, --xlsx, --csv and --program-dir.
  void RegisterTableOptions(CLI::App& subcommand);
  // Whether --area, --zone, --cols, --rows, --xlsx or --csv was given.
  bool AnyTableOptionGiven() const;
  void SetInputPath(std::string path) { inputPath_ = std::move(path); }

 private:
  TOutputContext& output_;
  TProjectSession session_;
  std::string inputPath_;
  std::string area_;
  int zone_ = 0;
  std::string cols_;
  std::string rows_;
  std::string xlsxPath_;
  std::string csvPath_;
  const CLI::Option* areaOption_ = nullptr;
  const CLI::Option* zoneOption_ = nullptr;
  std::vector<const CLI::Option*> tableOptions_;
};

}  // namespace vzdia::cli
