// `vzdia` as whole processes, as a user or a script starts it: --version and optimize-zone on a
// small zone (goal: under 5 ms each), optimize-zone on the large zone of the engine benchmarks
// (59,904 configurations), the warehouse example optimized (the whole project with the shipped
// catalog), each run started and waited for. The time is wall time; the counter
// cpu_ms is the processor time of one run (user + system, from the operating system's
// accounting of the finished child), which other load on the machine disturbs less.
//
// The program is looked up in the program folder of the build (BenchPaths.h).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPaths.h"
#include "BenchZone.h"
#include "cli/EngineJson.h"
#include "cli/JsonWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program with its output thrown away; throws when it cannot start or fails.
void RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(args[0] + " " + args[1] + " failed");
  }
}

std::string Vzdia() {
  return (vzdia::bench::ProgramDir() / "vzdia").string();
}

void TimeProcess(benchmark::State& state, const std::vector<std::string>& args) {
  const double cpuBefore = ChildCpuSeconds();
  for (auto _ : state) RunProgram(args);
  state.counters["cpu_ms"] = (ChildCpuSeconds() - cpuBefore) * 1000.0 / state.iterations();
}

void BM_VzdiaVersion(benchmark::State& state) {
  TimeProcess(state, {Vzdia(), "--version"});
}
BENCHMARK(BM_VzdiaVersion)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_VzdiaOptimizeSmallZone(benchmark::State& state) {
  const fs::path zone = vzdia::bench::WarehouseFile().parent_path() / "optimize-zone.json";
  TimeProcess(state, {Vzdia(), "optimize-zone", zone.string()});
}
BENCHMARK(BM_VzdiaOptimizeSmallZone)->UseRealTime()->Unit(benchmark::kMillisecond);

// The large zone of the engine benchmarks (52 sidelap spacings) as an optimize-zone request,
// written once.
std::string LargeZoneRequest() {
  static const std::string path = [] {
    using vzdia::cli::TJsonOut;
    const vzdia::bench::TBenchZone zone;
    TJsonOut params = TJsonOut::object();
    TJsonOut list = TJsonOut::array();
    for (const auto& t : zone.thicknesses) {
      list.push_back({{"Thickness", t.thickness}, {"PanelMoment", t.panelMoment}});
    }
    params["thicknesses"] = std::move(list);
    list = TJsonOut::array();
    for (const auto& pattern : zone.patterns)
      list.push_back(vzdia::cli::PatternToJson(pattern.get()));
    params["patterns"] = std::move(list);
    list = TJsonOut::array();
    for (const auto& f : zone.frameFasteners)
      list.push_back(vzdia::cli::FrameFastenerToJson(f.get()));
    params["frameFasteners"] = std::move(list);
    list = TJsonOut::array();
    for (const auto& f : zone.sidelapFasteners) {
      list.push_back(vzdia::cli::SidelapFastenerToJson(f.get()));
    }
    params["sidelapFasteners"] = std::move(list);
    params["sidelapCounts"] = TJsonOut::array();
    list = TJsonOut::array();
    for (int i = 0; i < 52; ++i) list.push_back(6.0 + 0.5 * i);
    params["sidelapSpacings"] = std::move(list);
    params["UseSpacing"] = true;

    TJsonOut request = TJsonOut::object();
    request["input"] = vzdia::cli::DesignInputToJson(zone.ZoneInput());
    request["params"] = std::move(params);
    request["MaxSolutions"] = 20;
    request["estimator"] = vzdia::cli::EstimatorToJson(zone.estimator);
    list = TJsonOut::array();
    for (int i = 0; i < zone.correlation.RowCount(); ++i) {
      list.push_back(vzdia::cli::VZCRowToJson(zone.correlation.Row(i)));
    }
    request["correlationRows"] = std::move(list);
    list = TJsonOut::array();
    for (int i = 0; i < zone.scope.RowCount(); ++i) {
      list.push_back(vzdia::cli::SDIScopeRowToJson(zone.scope.Row(i)));
    }
    request["sdiScopeRows"] = std::move(list);
    request["imperialUnits"] = zone.correlation.ImperialUnits;

    const fs::path file = fs::temp_directory_path() / "vzdia-bench-large-zone.json";
    std::ofstream out(file);
    vzdia::cli::WriteJson(out, request);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
  }();
  return path;
}

// range(0): --jobs (1: one thread).
void BM_VzdiaOptimizeLargeZone(benchmark::State& state) {
  TimeProcess(state, {Vzdia(), "optimize-zone", LargeZoneRequest(), "--jobs",
                      std::to_string(state.range(0))});
}
BENCHMARK(BM_VzdiaOptimizeLargeZone)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The warehouse example as a project file, made once by `vzdia new`.
std::string WarehouseProject() {
  static const std::string path = [] {
    const fs::path file = fs::temp_directory_path() / "vzdia-bench-process-warehouse.dia";
    RunProgram(
        {Vzdia(), "new", "--from", vzdia::bench::WarehouseFile().string(), "-o", file.string()});
    return file.string();
  }();
  return path;
}

// range(0): --jobs (1: one thread).
void BM_VzdiaOptimizeWarehouse(benchmark::State& state) {
  TimeProcess(state, {Vzdia(), "optimize", WarehouseProject(), "--json", "--jobs",
                      std::to_string(state.range(0))});
}
BENCHMARK(BM_VzdiaOptimizeWarehouse)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
