// `vzdia` as whole processes, as a user or a script starts it: --version and optimize-zone on a
// small zone (goal: under 5 ms each), the warehouse example optimized (the whole project with
// the shipped catalog), each run started and waited for. The time is wall time; the counter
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
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchPaths.h"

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
