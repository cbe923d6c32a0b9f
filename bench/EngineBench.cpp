// Speed of the design engine: one SDI calculation with correlation and scope lookups, and a
// full optimizer run over a zone on one thread and on every processor (configurations per
// second as items_per_second; goal: at least 5 million per second on one thread).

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

// The zone's run: range(0) threads (1: on the calling thread), range(1) sidelap spacings per
// connector (12: the realistic zone of 13,824 configurations; 52: a large zone of 59,904).
void BM_OptimizeZone(benchmark::State& state) {
  const TBenchZone& zone = Zone();
  TDiaDesignCalcSDI calc(&zone.correlation, &zone.scope);
  TRSMeansCostEstimator estimator = zone.estimator;
  TDiaOptimizer optimizer;
  *optimizer.Input = zone.ZoneInput();
  zone.FillParams(*optimizer.Params);
  if (state.range(1) != static_cast<long long>(zone.spacings.size())) {
    optimizer.Params->ClearSidelapSpacings();
    for (int i = 0; i < state.range(1); ++i) optimizer.Params->AddSidelapSpacing(6.0 + 0.5 * i);
  }
  optimizer.Calc = &calc;
  optimizer.Estimator = &estimator;
  optimizer.MaxSolutions = 20;
  optimizer.Jobs = static_cast<int>(state.range(0));
  optimizer.OnProgress = [](TDiaOptimizer&, long long, long long) { return true; };
  const long long combinations = optimizer.Params->NumCombinations();
  int solutions = 0;
  for (auto _ : state) {
    auto list = optimizer.Run();
    solutions = list->Count();
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * combinations);
  state.counters["combinations"] = static_cast<double>(combinations);
  state.counters["solutions"] = solutions;
}
// One thread, then every processor of the machine; wall time, since the work is shared out.
BENCHMARK(BM_OptimizeZone)
    ->ArgNames({"jobs", "spacings"})
    ->ArgsProduct({{1, MachineJobs()}, {12, 52}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vzdia::bench
