// Area page benchmarks with the shipped catalog and the warehouse example, offscreen:
// - refreshing the whole zones grid of a 5-zone area after a notification (goal: under 10 ms);
// - an edit of a zone cell until the recalculated zone is shown (goal: under 20 ms);
// - the optimization of an area through Start Optimization with its progress window, against the
//   same run without a window (goal: within 1.5 times).

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/AreaUseCases.h"
#include "app/DataModDesignData.h"
#include "app/OptimizationRun.h"
#include "app/ProjectDescription.h"
#include "data/AppOptions.h"
#include "data/DataModMain.h"
#include "data/Localization.h"
#include "ui/FrameArea.h"
#include "ui/FrmOptiProgress.h"
#include "ui/ProjectDocument.h"
#include "ui/ZonesGridModel.h"

namespace {

namespace fs = std::filesystem;
using namespace vzdia;

// The warehouse project with the product database and a bound area page.
struct TPage {
  TDataModMain database;
  std::unique_ptr<TDataModDesignData> data;
  std::unique_ptr<TProjectDocument> document;
  TDiaProject* project = nullptr;
  TLocalization localization;
  TAppOptions options;
  std::unique_ptr<TFrameArea> frame;

  TPage() {
    database.Connect(fs::path(VZDIA_PROGRAM_DIR));
    data = std::make_unique<TDataModDesignData>(database);
    std::ifstream file(fs::path(VZDIA_SOURCE_DIR) / "examples" / "warehouse.json");
    if (!file) throw std::runtime_error("cannot open the warehouse example");
    document = std::make_unique<TProjectDocument>(data->Catalog());
    document->Replace(ProjectFromDescription(nlohmann::json::parse(file), *data), QString());
    project = &document->Project();
    frame = std::make_unique<TFrameArea>(
        TPageContext{document.get(), &localization, &options, data.get()});
    frame->resize(1016, 640);
    frame->show();
  }

  // Area 0 split into five zones and optimized, bound to the page.
  TArea& FiveZones() {
    TArea& area = project->Deck().Areas(0);
    while (area.ZoneCount() < TArea::kMaxZones) area.SplitZone(0);
    for (int i = 0; i < area.ZoneCount(); ++i) {
      area.Zones(i).SetDesignShearLoad(300 + 100 * i);
    }
    OptimizeArea(*project, area, *data);
    frame->BindArea(project, 0);
    return area;
  }

  static TPage& Get() {
    static TPage page;
    return page;
  }
};

void BM_ZonesGridRefreshFiveZones(benchmark::State& state) {
  TPage& page = TPage::Get();
  TArea& area = page.FiveZones();
  QTableView* grid = page.frame->ZonesGrid();
  for (auto _ : state) {
    area.Changed();  // the page refreshes the editors, the grid and the load graphics
    grid->viewport()->repaint();
  }
  state.counters["zones"] = area.ZoneCount();
}
BENCHMARK(BM_ZonesGridRefreshFiveZones)->Unit(benchmark::kMillisecond);

void BM_ZoneEditToRecalculatedZoneShown(benchmark::State& state) {
  TPage& page = TPage::Get();
  TArea& area = page.FiveZones();
  TZone& zone = area.Zones(2);
  const bool bySpacing = page.project->DesignSettings().SidelapsBySpacing();
  bySpacing ? zone.SetFixSidelapSpacing(true) : zone.SetFixSidelapCount(true);
  TZonesGridModel* model = page.frame->ZonesModel();
  QTableView* grid = page.frame->ZonesGrid();
  const QModelIndex cell = model->index(9, TZonesGridModel::ValueColumn(2));
  const double values[2] = {bySpacing ? 12.0 : 3.0, bySpacing ? 18.0 : 4.0};
  int turn = 0;
  for (auto _ : state) {
    model->setData(cell, values[turn++ % 2], Qt::EditRole);
    grid->viewport()->repaint();
  }
}
BENCHMARK(BM_ZoneEditToRecalculatedZoneShown)->Unit(benchmark::kMillisecond);

void BM_OptimizeAreaPlain(benchmark::State& state) {
  TPage& page = TPage::Get();
  page.frame->BindArea(nullptr);
  TArea& area = page.project->Deck().Areas(1);
  for (auto _ : state) benchmark::DoNotOptimize(OptimizeArea(*page.project, area, *page.data));
  state.counters["zones"] = area.ZoneCount();
}
BENCHMARK(BM_OptimizeAreaPlain)->Unit(benchmark::kMillisecond);

void BM_OptimizeAreaInWindow(benchmark::State& state) {
  TPage& page = TPage::Get();
  page.frame->BindArea(page.project, 1);
  QAction* optimize = page.frame->findChild<QAction*>(QStringLiteral("AcOptimize"));
  for (auto _ : state) optimize->trigger();
  state.counters["zones"] = page.project->Deck().Areas(1).ZoneCount();
}
BENCHMARK(BM_OptimizeAreaInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TPage::Get().frame.reset();  // the page goes before the application
  return 0;
}
