// Speed of the project file: opening and saving a project of 5 areas, 25 zones
// and 20 solutions per zone (the goal is under 5 ms to open).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/AtomicFile.h"
#include "model/BxSDFDocument.h"
#include "model/ProjectFile.h"
#include "model/StubCatalog.h"

namespace {

using namespace vzdia;

// Every field is derived from seed with small moduli, so the solutions of a zone differ. For
// example, seed 13 gives 22 ga, pattern 101, frame fastener 11, sidelap fastener 23, spacing 18, 3
// sidelaps per span and cost 1013.
std::unique_ptr<TDiaSolution> MakeSolution(const IProductCatalog& catalog, int seed) {
  auto solution = std::make_unique<TDiaSolution>();
  solution->DeckThickness = TDeckPanel::GaugeToThickness(seed % 2 == 0 ? 20 : 22);
  solution->Pattern = catalog.GetSteelPattern(7, 100 + seed % 3);
  solution->FrameFastener = catalog.GetFrameFastener(10 + seed % 4);
  solution->SidelapFastener = catalog.GetSidelapFastener(20 + seed % 5);
  solution->SidelapSpacing = 12.0 + seed % 7;
  solution->SidelapsPerSpan = 2 + seed % 6;
  solution->TotalCost = 1000.0 + seed;
  auto result = std::make_unique<TDiaDesignResultSDI>();
  result->DesignShear = 1000.25 + seed;
  result->DesignUplift = 55.5;
  result->G = 12.5 + seed / 7.0;
  result->Qf = 1.2345678901234567;
  solution->Result = std::move(result);
  return solution;
}

// 5 areas of 5 zones, each zone configured with a best solution and 20 other
// solutions.
std::unique_ptr<TDiaProject> MakeLargeProject(const IProductCatalog& catalog) {
  // Seeds are 100a + 10z + s with s up to 19, so neighbouring zones share seeds: s = 10..19 of
  // zone z equals s = 0..9 of zone z+1.
  auto project = std::make_unique<TDiaProject>();
  project->SetText(TDiaProject::Field::ProjectTitle, "Benchmark warehouse");
  TDeck& deck = project->Deck();
  for (int a = 0; a < 5; ++a) {
    // AddArea returns an index that is used to reach the area. The areas are 200 wide and start at
    // x = 210a, so they lie side by side 10 apart.
    TArea& area = deck.Areas(deck.AddArea(0x8080FF, 200, 100, 210.0 * a, 0));
    area.SetDeckPanel(catalog.GetSteelPanel(7));
    area.SetSupportSpacing(6);
    while (area.ZoneCount() < 5) area.SplitZone(area.ZoneCount() - 1);
    for (int z = 0; z < 5; ++z) {
      TZone& zone = area.Zones(z);
      zone.SetDesignShearLoad(400 + 50.0 * z);
      zone.SetNetUplift(25);
      auto others = std::make_unique<TDiaSolutions>();
      for (int s = 0; s < 20; ++s) others->Add(MakeSolution(catalog, 100 * a + 10 * z + s));
      // Both calls read others->Items(0), so they must come before others is moved into the zone.
      // The best solution is a clone because the list keeps the original.
      zone.ApplySolution(others->Items(0));
      zone.SetBestSolution(others->Items(0)->Clone());
      zone.SetOtherSolutions(std::move(others));
    }
  }
  return project;
}

// The catalog is kept next to the bytes because opening the file resolves its products against the
// same catalog that built it.
struct LargeProjectFile {
  TStubProductCatalog catalog;
  std::vector<std::uint8_t> bytes;
  LargeProjectFile() { bytes = SaveProjectToBytes(*MakeLargeProject(catalog)); }
};

const LargeProjectFile& File() {
  // The function-local static builds and saves the project on the first call, so that cost stays
  // out of every timed loop.
  static const LargeProjectFile file;
  return file;
}

void BM_OpenProject(benchmark::State& state) {
  const auto& file = File();
  for (auto _ : state) {
    auto opened = OpenProjectFromBytes(file.bytes, file.catalog);
    benchmark::DoNotOptimize(opened.Project.get());
  }
  // Throughput counts the whole file once per iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(file.bytes.size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

void BM_OpenProjectFile(benchmark::State& state) {
  const auto& file = File();
  const auto path = std::filesystem::temp_directory_path() / "vzdia-bench-project.dia";
  // The file is written once before the loop and removed after it, so each iteration measures
  // reading from disk plus opening.
  WriteFileAtomically(path, file.bytes);
  for (auto _ : state) {
    auto opened = OpenProject(path, file.catalog);
    benchmark::DoNotOptimize(opened.Project.get());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenProjectFile)->Unit(benchmark::kMillisecond);

void BM_ReadSdfDocument(benchmark::State& state) {
  const auto& file = File();
  for (auto _ : state) {
    TBxSDFDocument document;
    // Only the document is parsed here, without building a project, which separates parsing time
    // from the model-building time in BM_OpenProject.
    document.LoadFromBytes(file.bytes);
    benchmark::DoNotOptimize(document.ElementCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes.size()));
}
BENCHMARK(BM_ReadSdfDocument)->Unit(benchmark::kMillisecond);

void BM_SaveProject(benchmark::State& state) {
  const auto& file = File();
  const auto project = OpenProjectFromBytes(file.bytes, file.catalog);
  for (auto _ : state) {
    // The project is opened once outside the loop. The byte rate below uses the original file's
    // size, not the size of the newly saved bytes.
    auto bytes = SaveProjectToBytes(*project.Project);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.bytes.size()));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

}  // namespace
