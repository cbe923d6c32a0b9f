// Deck plan benchmarks: one full repaint of the warehouse plan at the zoom that fits its areas
// (goal: under 5 ms), and one mouse move while areas are dragged: the cached plan copied and
// the moving outlines painted over it (goal: under 2 ms).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "BenchPaths.h"
#include "data/SysConfig.h"
#include "BenchGui.h"
#include "graphics/DeckView.h"

namespace {

using namespace vzdia;
using vzdia::bench::ProgramDir;
using vzdia::bench::WarehouseFile;
namespace fs = std::filesystem;

const QSize kClient(800, 600);

using vzdia::bench::EnsureGuiApplication;

// The areas of the warehouse example (colour "#RRGGBB", position and size in feet).
void LoadWarehouseAreas(TDeck& deck) {
  std::ifstream file(WarehouseFile());
  if (!file) throw std::runtime_error("cannot open " + WarehouseFile().string());
  const nlohmann::json description = nlohmann::json::parse(file);
  for (const auto& area : description.at("areas")) {
    const QColor color(QString::fromStdString(area.value("color", std::string("#FF0000"))));
    deck.AddArea(ModelFromColor(color), area.at("length"), area.at("width"), area.value("x", 0.0),
                 area.value("y", 0.0));
  }
}

// The deck page's view of the warehouse, fitted to its areas.
struct TWarehousePlan {
  TDeck deck;
  TDeckView view;

  TWarehousePlan() {
    EnsureGuiApplication();
    LoadWarehouseAreas(deck);
    view.SetDpi(96);
    view.SetDeck(&deck);
    view.Style().AreaBrushStyle = Qt::BDiagPattern;
    view.ZoomToAreas(kClient);
    view.ZoomOut();  // a margin of plan around the areas, as after zooming out once
  }
  ~TWarehousePlan() { view.SetDeck(nullptr); }
};

void BM_DeckPlanFullRepaint(benchmark::State& state) {
  TWarehousePlan plan;
  QImage image(kClient, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintDeckView(painter, kClient, &plan.deck, plan.view);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["areas"] = plan.deck.AreaCount();
}
BENCHMARK(BM_DeckPlanFullRepaint)->Unit(benchmark::kMillisecond);

void BM_DeckPlanDragMove(benchmark::State& state) {
  TWarehousePlan plan;
  QImage cache(kClient, QImage::Format_RGB32);
  {
    QPainter painter(&cache);
    PaintDeckView(painter, kClient, &plan.deck, plan.view);
  }
  QImage screen(kClient, QImage::Format_RGB32);
  plan.view.Select(&plan.deck.Areas(0));
  plan.view.Select(&plan.deck.Areas(1), true);
  plan.view.MouseDown({1000, 1000}, true, false);
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 50;
    plan.view.MouseMove({1000 + 37 * step, 1000 + 23 * step});
    QPainter painter(&screen);
    painter.drawImage(0, 0, cache);
    PaintDeckViewDrag(painter, kClient, plan.view);
    painter.end();
    benchmark::DoNotOptimize(screen.constBits());
  }
}
BENCHMARK(BM_DeckPlanDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace
