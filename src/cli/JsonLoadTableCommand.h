#pragma once

#include "cli/JsonCommand.h"

namespace vzdia::cli {

// `vzdia load-table [DOCUMENT.json]`, the JSON form of load-table: the design results of a
// configuration over two varied parameters.
// {"input", "ColParam", "RowParam", "axes", "correlationRows", "sdiScopeRows",
// "imperialUnits"} -> {"ColCount", "RowCount", "results": [...]} in cell order (the column
// varies fastest); a cell without a result is null.
class TJsonLoadTableCommand : public TJsonCommand {
 public:
  TJsonLoadTableCommand();

 protected:
  void Process(const TJsonNode& document, std::ostream& out) override;
};

}  // namespace vzdia::cli
