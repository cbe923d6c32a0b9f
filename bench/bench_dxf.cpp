// The zone plan of the optimized warehouse example written as DXF with its schedule (goal:
// under 50 ms), and the zone plan alone.

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchWarehouse.h"
#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "app/DeckSchedule.h"
#include "app/ZonePlan.h"
#include "data/DataModMain.h"
#include "graphics/ZonePlanDxf.h"

namespace {

namespace fs = std::filesystem;
using namespace vzdia;
using vzdia::bench::OptimizedWarehouse;

// The optimized warehouse is built on the first call and shared; this times only building the plan
// from its deck, with no schedule or file.
void BM_WarehouseZonePlan(benchmark::State& state) {
  const TDiaProject& project = *OptimizedWarehouse().project;
  for (auto _ : state) benchmark::DoNotOptimize(BuildZonePlan(project.Deck()));
}
BENCHMARK(BM_WarehouseZonePlan)->Unit(benchmark::kMicrosecond);

void BM_WarehouseZonePlanDxf(benchmark::State& state) {
  const TDiaProject& project = *OptimizedWarehouse().project;
  // Each iteration overwrites this one temporary file, and it is removed after the loop.
  const fs::path path = fs::temp_directory_path() / "vzdia-bench-warehouse.dxf";
  for (auto _ : state) {
    TZonePlanDxfOptions options;
    // The options and schedule are rebuilt inside the loop, so the schedule grid counts toward the
    // measured time, along with the plan built with its text heights.
    options.Schedule = DeckScheduleGrid(project, true, {});
    WriteZonePlanDxf(BuildZonePlan(project.Deck(), PlanTextHeights(true)), options, path);
  }
  fs::remove(path);
}
BENCHMARK(BM_WarehouseZonePlanDxf)->Unit(benchmark::kMillisecond);

}  // namespace
