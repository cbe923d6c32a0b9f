// The zone plan of the optimized warehouse example written as DXF with its schedule (goal:
// under 50 ms), and the zone plan alone.

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchPaths.h"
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
using vzdia::bench::ProgramDir;
using vzdia::bench::WarehouseFile;

// The warehouse, optimized once.
struct TDesignedWarehouse {
  TDataModMain database;
  std::unique_ptr<TDataModDesignData> data;
  std::unique_ptr<TDiaProject> project;

  TDesignedWarehouse() {
    database.Connect(ProgramDir());
    data = std::make_unique<TDataModDesignData>(database);
    std::ifstream file(WarehouseFile());
    if (!file) throw std::runtime_error("cannot open " + WarehouseFile().string());
    project = ProjectFromDescription(nlohmann::json::parse(file), *data);
    OptimizeProject(*project, *data);
  }

  static TDesignedWarehouse& Get() {
    static TDesignedWarehouse warehouse;
    return warehouse;
  }
};

void BM_WarehouseZonePlan(benchmark::State& state) {
  const TDiaProject& project = *TDesignedWarehouse::Get().project;
  for (auto _ : state) benchmark::DoNotOptimize(BuildZonePlan(project.Deck()));
}
BENCHMARK(BM_WarehouseZonePlan)->Unit(benchmark::kMicrosecond);

void BM_WarehouseZonePlanDxf(benchmark::State& state) {
  const TDiaProject& project = *TDesignedWarehouse::Get().project;
  const fs::path path = fs::temp_directory_path() / "vzdia-bench-warehouse.dxf";
  for (auto _ : state) {
    TZonePlanDxfOptions options;
    options.Schedule = DeckScheduleGrid(project, true, {});
    WriteZonePlanDxf(BuildZonePlan(project.Deck(), PlanTextHeights(true)), options, path);
  }
  fs::remove(path);
}
BENCHMARK(BM_WarehouseZonePlanDxf)->Unit(benchmark::kMillisecond);

}  // namespace
