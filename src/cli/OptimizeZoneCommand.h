#pragma once

#include "cli/JsonCommand.h"

namespace vzdia::cli {

// `vzdia optimize-zone`: the cost optimizer over the candidate lists of one zone.
// {"input", "params", "MaxSolutions", "estimator", "correlationRows", "sdiScopeRows",
// "imperialUnits"} -> {"combinations", "progressCalls", "solutions": [...]}, cheapest first.
// `--jobs N` sets the threads of the run.
class TOptimizeZoneCommand : public TJsonCommand {
 public:
  TOptimizeZoneCommand();
  void RegisterOptions(CLI::App& subcommand) override;

 protected:
  void Process(const TJsonNode& document, std::ostream& out) override;

 private:
  int jobs_ = 0;
};

}  // namespace vzdia::cli
