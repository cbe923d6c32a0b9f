#pragma once

#include "cli/JsonCommand.h"

namespace vzdia::cli {

// `vzdia calc`: the SDI design of one fastening configuration.
// {"input": {...}, "correlationRows": [...], "sdiScopeRows": [...], "imperialUnits": true}
// -> {"result": {...}} or {"result": null}; with --text a readable engineering summary.
class CalcCommand : public JsonCommand {
 public:
  CalcCommand();

  void RegisterOptions(CLI::App& subcommand) override;

 protected:
  void Process(const TJsonNode& document, std::ostream& out) override;
  void ReportEngineError(const Exception& error, std::ostream& out, std::ostream& err) override;

 private:
  bool text_ = false;
};

}  // namespace vzdia::cli
