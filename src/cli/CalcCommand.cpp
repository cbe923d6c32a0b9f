/*
 * Runs the SDI calculation on one JSON document and prints the result either as JSON or, with
 * --text, as a readable summary. The output context is opened only in text mode, before the base
 * class reads and processes the input.
 */
#include "cli/CalcCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CalcSummary.h"
#include "cli/EngineJson.h"
#include "cli/JsonWriter.h"
#include "cli/OutputContext.h"

namespace vzdia::cli {

TCalcCommand::TCalcCommand(TOutputContext& output)
    : TJsonCommand("calc", "Design one fastening configuration (SDI method) and print its result"),
      output_(output) {}

void TCalcCommand::RegisterOptions(CLI::App& subcommand) {
  TJsonCommand::RegisterOptions(subcommand);
  subcommand.add_flag("--text", text_, "Print a readable engineering summary instead of JSON");
}

int TCalcCommand::execute(std::istream& in, std::ostream& out, std::ostream& err) {
  if (text_ && !output_.Open(err)) return kExitFailure;
  return TJsonCommand::execute(in, out, err);
}

void TCalcCommand::Process(const TJsonNode& document, std::ostream& out) {
  // Any member other than these four is refused before anything is read.
  document.ExpectKnownMembers({"input", "correlationRows", "sdiScopeRows", "imperialUnits"});
  TRecordStore store;
  const TDiaDesignInput input = ReadDesignInput(document.Required("input"), store);
  const TLookupTables tables = ReadLookupTables(document);

  auto calc = tables.MakeCalc();
  // A null result goes on to either output form; the summary prints a single no-result line for
  // it.
  const std::unique_ptr<TDiaDesignResult> result = calc->Calculate(&input);
  if (text_) {
    out << FormatCalcSummary(input, result.get(), output_);
    return;
  }
  TJsonOut answer = TJsonOut::object();
  answer["result"] = ResultToJson(result.get());
  WriteJson(out, answer);
}

void TCalcCommand::ReportEngineError(const Exception& error, std::ostream& out, std::ostream& err) {
  if (!text_) {
    TJsonCommand::ReportEngineError(error, out, err);
    return;
  }
  // In text mode the error goes to err as one readable line instead of the JSON form of the base
  // class.
  err << "Calculation error (" << error.ClassName() << "): " << error.Message() << '\n';
}

}  // namespace vzdia::cli
