#pragma once

#include "cli/JsonCommand.h"

namespace vzdia::cli {

class TOutputContext;

// `vzdia calc`: the SDI design of one fastening configuration.
// {"input": {...}, "correlationRows": [...], "sdiScopeRows": [...], "imperialUnits": true}
// -> {"result": {...}} or {"result": null}; with --text a readable engineering summary in the
// units and language of the output context.
class TCalcCommand : public TJsonCommand {
 public:
  explicit TCalcCommand(TOutputContext& output);

  void RegisterOptions(CLI::App& subcommand) override;
  int execute(std::istream& in, std::ostream& out, std::ostream& err) override;

 protected:
  void Process(const TJsonNode& document, std::ostream& out) override;
  void ReportEngineError(const Exception& error, std::ostream& out, std::ostream& err) override;

 private:
  TOutputContext& output_;
  bool text_ = false;
};

}  // namespace vzdia::cli
