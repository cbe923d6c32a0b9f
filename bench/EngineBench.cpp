// Speed of the design engine: one SDI calculation with correlation and scope lookups, and a
// full optimizer run over a zone (configurations per second as items_per_second).

#include <benchmark/benchmark.h>

#include "BenchZone.h"
#include "engine/DesignCalc.h"
#include "engine/Optimizer.h"

namespace vzdia::bench {
namespace {

const TBenchZone& Zone() {
  static const TBenchZone zone;
  return zone;
}

void BM_CalculateSteelDeckWithCorrelation(benchmark::State& state) {
  const TBenchZone& zone = Zone();
  TDiaDesignCalcSDI calc(&zone.correlation, &zone.scope);
  const TDiaDesignInput input = zone.CorrelatedInput();
  for (auto _ : state) {
    auto result = calc.Calculate(&input);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateSteelDeckWithCorrelation);

void BM_CalculateSteelDeckWithoutCorrelationData(benchmark::State& state) {
  const TBenchZone& zone = Zone();
  TDiaDesignCalcSDI calc(&zone.correlation, &zone.scope);
  TDiaDesignInput input = zone.CorrelatedInput();
  input.FrameFastener = zone.frameFasteners[0].get();  // a weld: no tested data
  for (auto _ : state) {
    auto result = calc.Calculate(&input);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculateSteelDeckWithoutCorrelationData);

void BM_OptimizeZone(benchmark::State& state) {
  const TBenchZone& zone = Zone();
  TDiaDesignCalcSDI calc(&zone.correlation, &zone.scope);
  TRSMeansCostEstimator estimator = zone.estimator;
  TDiaOptimizer optimizer;
  *optimizer.Input = zone.ZoneInput();
  zone.FillParams(*optimizer.Params);
  optimizer.Calc = &calc;
  optimizer.Estimator = &estimator;
  optimizer.MaxSolutions = 20;
  long long progressCalls = 0;
  optimizer.OnProgress = [&progressCalls](TDiaOptimizer&, long long, long long) {
    ++progressCalls;
    return true;
  };
  const long long combinations = optimizer.Params->NumCombinations();
  optimizer.MaxSolutions = 0;
  const int admissible = optimizer.Run()->Count();
  optimizer.MaxSolutions = 20;
  int solutions = 0;
  for (auto _ : state) {
    auto list = optimizer.Run();
    solutions = list->Count();
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * combinations);
  state.counters["combinations"] = static_cast<double>(combinations);
  state.counters["admissible"] = admissible;
  state.counters["solutions"] = solutions;
}
BENCHMARK(BM_OptimizeZone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vzdia::bench
