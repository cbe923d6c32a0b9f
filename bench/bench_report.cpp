// Report benchmarks: the optimized warehouse example written as PDF, the long report (goal:
// under 1 s, imperial and SI) and the short report (goal: under 300 ms), pictures and all.

#include <QGuiApplication>
#include <QString>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchGui.h"
#include "BenchPaths.h"
#include "BenchWarehouse.h"
#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "data/DataModMain.h"
#include "data/SysConfig.h"
#include "report/Report.h"
#include "report/ReportSources.h"

namespace {

namespace fs = std::filesystem;
using namespace vzdia;
using vzdia::bench::EnsureGuiApplication;
using vzdia::bench::OptimizedWarehouse;
using vzdia::bench::ProgramDir;
using vzdia::bench::TWarehouse;

void WriteReport(benchmark::State& state, bool longReport, bool imperial = true) {
  EnsureGuiApplication();
  TWarehouse& w = OptimizedWarehouse();
  TReportOptions options;
  options.LongReport = longReport;
  options.Imperial = imperial;
  options.Sources =
      ProgramReportSources(&w.database, imperial, QString::fromStdString(ProgramDir().string()));
  options.Pictures = ProgramReportPictures();
  const QString pdf = QString::fromStdString(
      (fs::temp_directory_path() / (longReport ? "vzdia-bench-long.pdf" : "vzdia-bench-short.pdf"))
          .string());
  for (auto _ : state) TReport::Calculation(*w.project, options)->WritePdf(pdf);
}

void BM_LongReportWarehousePdf(benchmark::State& state) {
  WriteReport(state, true);
}
BENCHMARK(BM_LongReportWarehousePdf)->Unit(benchmark::kMillisecond);

// The SI report: the same pages with the SI formulas.
void BM_LongReportWarehousePdfSI(benchmark::State& state) {
  WriteReport(state, true, false);
}
BENCHMARK(BM_LongReportWarehousePdfSI)->Unit(benchmark::kMillisecond);

void BM_ShortReportWarehousePdf(benchmark::State& state) {
  WriteReport(state, false);
}
BENCHMARK(BM_ShortReportWarehousePdf)->Unit(benchmark::kMillisecond);

}  // namespace
