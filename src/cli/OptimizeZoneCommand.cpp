/*
 * Runs the zone cost optimizer on one JSON document. It reads the design input, optimizer
 * parameters, estimator and lookup tables, wires them into a TDiaOptimizer and runs it. It then
 * writes the number of combinations, the count of progress callbacks and every returned solution
 * in the order the optimizer gives them.
 */
#include "cli/OptimizeZoneCommand.h"

#include "cli/EngineJson.h"
#include "cli/JobsOption.h"
#include "cli/JsonWriter.h"

namespace vzdia::cli {

TOptimizeZoneCommand::TOptimizeZoneCommand()
    : TJsonCommand("optimize-zone",
                   "Find the cheapest admissible configurations of one zone, cheapest first") {}

void TOptimizeZoneCommand::RegisterOptions(CLI::App& subcommand) {
  TJsonCommand::RegisterOptions(subcommand);
  AddJobsOption(subcommand, jobs_);
}

void TOptimizeZoneCommand::Process(const TJsonNode& document, std::ostream& out) {
  // Members outside this list are checked for before any member is read.
  document.ExpectKnownMembers({"input", "params", "MaxSolutions", "estimator", "correlationRows",
                               "sdiScopeRows", "imperialUnits"});
  TRecordStore store;
  TDiaOptimizer optimizer;
  *optimizer.Input = ReadDesignInput(document.Required("input"), store);
  ReadOptimizerParams(document.Required("params"), *optimizer.Params, store);
  optimizer.MaxSolutions = document.Member("MaxSolutions").AsInteger<int>();
  TRSMeansCostEstimator estimator;
  ReadEstimator(document.Required("estimator"), estimator);
  const TLookupTables tables = ReadLookupTables(document);

  auto calc = tables.MakeCalc();
  // The optimizer holds raw pointers to calc and estimator, so both locals must outlive Run.
  optimizer.Calc = calc.get();
  optimizer.Estimator = &estimator;
  // A --jobs of 0 or less uses MachineJobs().
  optimizer.Jobs = jobs_ > 0 ? jobs_ : MachineJobs();
  long long progressCalls = 0;
  // The callback only counts its calls and never asks the run to stop.
  optimizer.OnProgress = [&progressCalls](TDiaOptimizer&, long long, long long) {
    ++progressCalls;
    return true;
  };
  const std::unique_ptr<TDiaSolutions> solutions = optimizer.Run();

  TJsonOut answer = TJsonOut::object();
  answer["combinations"] = optimizer.Params->NumCombinations();
  answer["progressCalls"] = progressCalls;
  TJsonOut list = TJsonOut::array();
  for (int i = 0; i < solutions->Count(); ++i) list.push_back(SolutionToJson(*solutions->Items(i)));
  answer["solutions"] = std::move(list);
  WriteJson(out, answer);
}

}  // namespace vzdia::cli
