#pragma once

#include "cli/JsonCommand.h"

namespace vzdia::cli {

// `vzdia optimize-zone`: the cost optimizer over the candidate lists of one zone.
// {"input", "params", "MaxSolutions", "estimator", "correlationRows", "sdiScopeRows",
// "imperialUnits"} -> {"combinations", "progressCalls", "solutions": [...]}, cheapest first.
class TOptimizeZoneCommand : public TJsonCommand {
 public:
  TOptimizeZoneCommand();

 protected:
  void Process(const TJsonNode& document, std::ostream& out) override;
};

}  // namespace vzdia::cli
