// Use-case benchmarks: the optimization run over the warehouse example with the shipped
// catalog (goal: under 50 ms per area, under 250 ms for the whole project), a project of many
// small zones and one with a large zone among small ones on one thread and on two, and opening and
// saving the optimized example (goal: under 5 ms each).
//
// The product database is looked up in VZDIA_PROGRAM_DIR when the build defines it, else in
// the bin/ folder next to the benchmark's folder; the example in VZDIA_SOURCE_DIR/examples when
// defined, else in examples/ of the working folder or of the folder above the build folder.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchPaths.h"
#include "BenchWarehouse.h"
#include "app/AreaUseCases.h"
#include "app/DataModDesignData.h"
#include "app/DeckSchedule.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "data/DataModMain.h"
#include "data/SysConfig.h"
#include "model/ProjectFile.h"

namespace {

namespace fs = std::filesystem;
using namespace vzdia;
using vzdia::bench::ProgramDir;
using vzdia::bench::TWarehouse;
using vzdia::bench::Warehouse;
using vzdia::bench::WarehouseFile;

void BM_OptimizeWarehouseArea(benchmark::State& state) {
  TWarehouse& w = Warehouse();
  TArea& area = w.project->Deck().Areas(static_cast<int>(state.range(0)));
  long long configurations = 0;
  for (auto _ : state) {
    const TAreaOptimization run = OptimizeArea(*w.project, area, *w.data);
    configurations = run.Configurations;
  }
  state.counters["configurations"] = static_cast<double>(configurations);
  state.counters["zones"] = area.ZoneCount();
}
BENCHMARK(BM_OptimizeWarehouseArea)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_OptimizeWarehouseProject(benchmark::State& state) {
  TWarehouse& w = Warehouse();
  for (auto _ : state) benchmark::DoNotOptimize(OptimizeProject(*w.project, *w.data));
}
BENCHMARK(BM_OptimizeWarehouseProject)->Unit(benchmark::kMillisecond);

// The warehouse with every area split into five zones of their own loads: 25 small zones.
struct TManyZones {
  std::unique_ptr<TDiaProject> project;

  TManyZones() {
    TWarehouse& w = Warehouse();
    std::ifstream file(WarehouseFile());
    project = ProjectFromDescription(nlohmann::json::parse(file), *w.data);
    TDeck& deck = project->Deck();
    for (int a = 0; a < deck.AreaCount(); ++a) {
      TArea& area = deck.Areas(a);
      while (area.ZoneCount() < 5) SplitZone(*project, area, area.ZoneCount() - 1, *w.data);
      for (int z = 0; z < area.ZoneCount(); ++z) {
        area.Zones(z).SetDesignShearLoad(300 + 40.0 * a + 60.0 * z);
        area.Zones(z).SetNetUplift(15 + 5.0 * z);
      }
    }
  }

  static TManyZones& Get() {
    static TManyZones project;
    return project;
  }
};

// Optimizes every area of the project on the given number of jobs; the configurations tried.
long long OptimizeAll(TDiaProject& project, const IDesignData& data, std::int64_t jobs) {
  long long configurations = 0;
  for (const TAreaOptimization& run : OptimizeProject(project, data, {}, static_cast<int>(jobs)))
    configurations += run.Configurations;
  return configurations;
}

// range(0): jobs (1: one thread).
void BM_OptimizeManyZones(benchmark::State& state) {
  TWarehouse& w = Warehouse();
  TManyZones& many = TManyZones::Get();
  long long configurations = 0;
  for (auto _ : state) configurations = OptimizeAll(*many.project, *w.data, state.range(0));
  state.counters["configurations"] = static_cast<double>(configurations);
  state.counters["zones"] = 25;
}
BENCHMARK(BM_OptimizeManyZones)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The warehouse with one large zone among small ones: the first zone of area A tries its sidelap
// spacings in steps a twentieth as wide, the other zones of A keep their spacing, the other
// areas are as they are.
struct TOneLargeZone {
  std::unique_ptr<TDiaProject> project;
  long long largeZone = 0;  // configurations

  TOneLargeZone() {
    TWarehouse& w = Warehouse();
    std::ifstream file(WarehouseFile());
    project = ProjectFromDescription(nlohmann::json::parse(file), *w.data);
    TArea& area = project->Deck().Areas(0);
    if (area.ZoneCount() < 2) SplitZone(*project, area, 0, *w.data);
    area.SetSidelapSpacingIncrement(area.SidelapSpacingIncrement() / 20);
    for (int z = 1; z < area.ZoneCount(); ++z) {
      area.Zones(z).SetSidelapSpacing(area.SidelapSpacingFrom());
      area.Zones(z).SetFixSidelapSpacing(true);
    }
    OptimizeProject(*project, *w.data, [this](const TOptimizationProgress& p) {
      if (p.Area == 0 && p.Zone == 0) largeZone = p.Total;
      return true;
    });
  }

  static TOneLargeZone& Get() {
    static TOneLargeZone project;
    return project;
  }
};

// range(0): jobs (1: one thread). Configurations per second as items_per_second.
void BM_OptimizeOneLargeZoneAmongSmall(benchmark::State& state) {
  TWarehouse& w = Warehouse();
  TOneLargeZone& mixed = TOneLargeZone::Get();
  long long configurations = 0;
  for (auto _ : state) configurations = OptimizeAll(*mixed.project, *w.data, state.range(0));
  state.SetItemsProcessed(state.iterations() * configurations);
  state.counters["configurations"] = static_cast<double>(configurations);
  state.counters["large_zone"] = static_cast<double>(mixed.largeZone);
}
BENCHMARK(BM_OptimizeOneLargeZoneAmongSmall)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// range(0): jobs (1: one thread).
void BM_OptimizeWarehouseProjectJobs(benchmark::State& state) {
  TWarehouse& w = Warehouse();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        OptimizeProject(*w.project, *w.data, {}, static_cast<int>(state.range(0))));
  }
}
BENCHMARK(BM_OptimizeWarehouseProjectJobs)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

fs::path OptimizedFile() {
  static const fs::path path = [] {
    TWarehouse& w = Warehouse();
    OptimizeProject(*w.project, *w.data);
    const fs::path file = fs::temp_directory_path() / "vzdia-bench-warehouse.dia";
    SaveProject(*w.project, file);
    return file;
  }();
  return path;
}

void BM_OpenOptimizedWarehouse(benchmark::State& state) {
  const fs::path file = OptimizedFile();
  TWarehouse& w = Warehouse();
  for (auto _ : state) benchmark::DoNotOptimize(OpenProject(file, w.database));
}
BENCHMARK(BM_OpenOptimizedWarehouse)->Unit(benchmark::kMillisecond);

void BM_SaveOptimizedWarehouse(benchmark::State& state) {
  const fs::path file = OptimizedFile();
  TWarehouse& w = Warehouse();
  for (auto _ : state) SaveProject(*w.project, file);
}
BENCHMARK(BM_SaveOptimizedWarehouse)->Unit(benchmark::kMillisecond);

// The deck schedule of the optimized warehouse (goal: under 50 ms), as its table and as the
// texts the DXF plan draws.
void BM_DeckScheduleWarehouse(benchmark::State& state) {
  OptimizedFile();
  TWarehouse& w = Warehouse();
  for (auto _ : state) {
    benchmark::DoNotOptimize(DeckScheduleGrid(*w.project, state.range(0) != 0, KeyAsText));
  }
}
BENCHMARK(BM_DeckScheduleWarehouse)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
