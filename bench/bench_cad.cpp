// CAD background benchmarks on a made-up roof plan DXF of about 5 MB (lines, bulged polylines,
// circles, texts and a column block inserted at every grid point): reading it (goal: under
// 0.5 s) and repainting the deck plan with it after the first paint while the user pans
// (goal: under 16 ms).

#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "graphics/CadReader.h"
#include "BenchGui.h"
#include "graphics/DeckView.h"
#include "graphics/DxfReader.h"

namespace {

using namespace vzdia;

const QSize kClient(800, 600);

using vzdia::bench::EnsureGuiApplication;

// A roof plan of 1 ft drawing units, 600 x 400 ft, about 5 MB.
const std::vector<std::uint8_t>& RoofPlanDxf() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::string dxf;
    const auto group = [&dxf](int code, const std::string& value) {
      dxf += std::to_string(code) + "\n" + value + "\n";
    };
    const auto number = [](double value) { return std::to_string(value); };
    group(0, "SECTION");
    group(2, "TABLES");
    group(0, "TABLE");
    group(2, "LAYER");
    for (const char* layer : {"GRID", "WALLS", "TEXT"}) {
      group(0, "LAYER");
      group(2, layer);
      group(70, "0");
      group(62, "3");
    }
    group(0, "ENDTAB");
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "BLOCKS");
    group(0, "BLOCK");
    group(2, "COLUMN");
    group(10, "0");
    group(20, "0");
    group(0, "CIRCLE");
    group(8, "0");
    group(10, "0");
    group(20, "0");
    group(40, "0.5");
    group(0, "ENDBLK");
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "ENTITIES");
    int i = 0;
    while (dxf.size() < 5'000'000) {
      const double x = (i * 7) % 600, y = (i * 13) % 400;
      group(0, "LINE");
      group(8, "GRID");
      group(10, number(x));
      group(20, number(y));
      group(11, number(x + 5));
      group(21, number(y + 3));
      if (i % 4 == 0) {
        group(0, "LWPOLYLINE");
        group(8, "WALLS");
        group(90, "3");
        group(70, "1");
        group(10, number(x));
        group(20, number(y));
        group(42, "0.4");
        group(10, number(x + 4));
        group(20, number(y));
        group(10, number(x + 4));
        group(20, number(y + 4));
      }
      if (i % 8 == 0) {
        group(0, "INSERT");
        group(8, "GRID");
        group(2, "COLUMN");
        group(10, number(x));
        group(20, number(y));
      }
      if (i % 40 == 0) {
        group(0, "TEXT");
        group(8, "TEXT");
        group(10, number(x));
        group(20, number(y));
        group(40, "1.5");
        group(1, "GRID " + std::to_string(i));
      }
      ++i;
    }
    group(0, "ENDSEC");
    group(0, "EOF");
    return std::vector<std::uint8_t>(dxf.begin(), dxf.end());
  }();
  return bytes;
}

void BM_CadReadDxf5MB(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = RoofPlanDxf();
  std::size_t entities = 0;
  for (auto _ : state) {
    const TCadModel model = ReadDxf(bytes);
    entities = model.EntityCount;
    benchmark::DoNotOptimize(model.Extents);
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_CadReadDxf5MB)->Unit(benchmark::kMillisecond);

// The deck page's view of a deck with the drawing behind three areas, the whole drawing in
// view (the most it can draw), panned by a different step each repaint.
void BM_CadPlanRepaintWhilePanning(benchmark::State& state) {
  EnsureGuiApplication();
  const TCadReader reader({});
  TDeck deck;
  deck.SetCadReader(&reader);
  deck.LoadCadStream(RoofPlanDxf(), "DXF");
  deck.SetCadScale(12);  // one drawing unit is a foot
  deck.AddArea(0x0000FF, 200, 100, 20, 20);
  deck.AddArea(0x00CC99, 150, 150, 250, 50);
  deck.AddArea(0x00CCFF, 100, 200, 450, 100);
  TDeckView view;
  view.SetDpi(96);
  view.SetDeck(&deck);
  view.Style().AreaBrushStyle = Qt::BDiagPattern;
  view.SetZoom(kClient.width() / (600.0 * 12) / 96);
  QImage image(kClient, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintDeckView(painter, kClient, &deck, view);  // the first paint builds the paths
  }
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 20;
    view.SetOrigin(step * 60, step * 30);
    QPainter painter(&image);
    PaintDeckView(painter, kClient, &deck, view);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  view.SetDeck(nullptr);
}
BENCHMARK(BM_CadPlanRepaintWhilePanning)->Unit(benchmark::kMillisecond);

}  // namespace
