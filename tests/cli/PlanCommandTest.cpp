// `vzdia plan`: the deck plan of a project file as PNG, SVG and PDF, compared with a picture
// kept with the tests (with a tolerance: fonts and their smoothing differ between machines).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "CliTestSupport.h"
#include "cli/Command.h"

namespace vzdia::cli {
namespace {

namespace fs = std::filesystem;
using test::ExamplePath;
using test::ProgramDir;
using test::ReadBytes;
using test::RunTool;

// The share of pixels that differ by more than a quarter of the range in some channel.
double DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  long different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      different += std::abs(p.red() - q.red()) > 64 || std::abs(p.green() - q.green()) > 64 ||
                   std::abs(p.blue() - q.blue()) > 64;
    }
  }
  return static_cast<double>(different) / (a.width() * a.height());
}

class PlanCommandTest : public ::testing::Test {
 protected:
  PlanCommandTest()
      : dir_(fs::temp_directory_path() / ("vzdia-plan-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~PlanCommandTest() override { fs::remove_all(dir_); }

  test::TRunResult Run(std::vector<std::string> args) {
    args.push_back("--program-dir");
    args.push_back(ProgramDir());
    return RunTool(args);
  }
  std::string Warehouse() {
    const std::string path = Path("warehouse.dia");
    if (!fs::exists(path)) {
      const auto run = Run({"new", "--from", ExamplePath("warehouse.json"), "-o", path});
      EXPECT_EQ(run.status, kExitOk) << run.err;
    }
    return path;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(PlanCommandTest, PngMatchesTheKeptPictureOfTheWarehouse) {
  const std::string png = Path("plan.png");
  const auto run = Run({"plan", Warehouse(), "-o", png, "--width", "200", "--height", "125"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const QImage made(QString::fromStdString(png));
  const QImage kept(QStringLiteral(VZDIA_TEST_DATA_DIR "/cli/warehouse-plan.png"));
  ASSERT_FALSE(kept.isNull());
  ASSERT_EQ(made.size(), QSize(200, 125));
  EXPECT_LT(DifferentPixels(made.convertToFormat(QImage::Format_RGB32),
                            kept.convertToFormat(QImage::Format_RGB32)),
            0.02);
  // The comparison notices a plan that is not the same: the one with the grid differs more.
  const std::string grid = Path("grid.png");
  ASSERT_EQ(
      Run({"plan", Warehouse(), "-o", grid, "--width", "200", "--height", "125", "--grid"}).status,
      kExitOk);
  EXPECT_GT(
      DifferentPixels(QImage(QString::fromStdString(grid)).convertToFormat(QImage::Format_RGB32),
                      kept.convertToFormat(QImage::Format_RGB32)),
      0.02);
  // Fitted to the areas (wider than high): outlines run along the left and the right edge.
  EXPECT_EQ(made.pixelColor(0, 60), QColor(Qt::black));
  int right = 0;
  for (int y = 0; y < made.height(); ++y) right += made.pixelColor(199, y) == QColor(Qt::black);
  EXPECT_GT(right, 10);
}

TEST_F(PlanCommandTest, SvgAndPdfByExtensionDefaultNextToTheProject) {
  const std::string svg = Path("plan.svg");
  ASSERT_EQ(Run({"plan", Warehouse(), "-o", svg}).status, kExitOk);
  const std::string svgText = ReadBytes(svg);
  EXPECT_NE(svgText.find("<svg"), std::string::npos);
  EXPECT_NE(svgText.find("viewBox=\"0 0 800 600\""), std::string::npos);

  const std::string pdf = Path("plan.PDF");
  ASSERT_EQ(Run({"plan", Warehouse(), "-o", pdf}).status, kExitOk);
  EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
  const std::string command = "pdftotext '" + pdf + "' -";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) text += buffer;
  for (const char* letter : {"A", "B", "C", "D", "E"}) {
    EXPECT_NE(text.find(letter), std::string::npos) << letter;
  }

  // Without -o: the project's name with .png.
  const auto run = Run({"plan", Warehouse()});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(fs::exists(Path("warehouse.png")));
}

TEST_F(PlanCommandTest, BadRequestsFailWithAMessageAndWriteNothing) {
  const auto type = Run({"plan", Warehouse(), "-o", Path("plan.gif")});
  EXPECT_EQ(type.status, kExitFailure);
  EXPECT_NE(type.err.find("unknown picture type"), std::string::npos);
  EXPECT_FALSE(fs::exists(Path("plan.gif")));

  EXPECT_NE(Run({"plan", Warehouse(), "--width", "0"}).status, kExitOk);
  EXPECT_NE(Run({"plan", Warehouse(), "--height", "20000"}).status, kExitOk);

  const auto missing = Run({"plan", Path("none.dia"), "-o", Path("none.png")});
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_FALSE(fs::exists(Path("none.png")));

  const auto folder = Run({"plan", Warehouse(), "-o", Path("no/such/folder/plan.png")});
  EXPECT_EQ(folder.status, kExitFailure);
  EXPECT_FALSE(folder.err.empty());
}

// The entities of a DXF file as group code / value pairs: type, layer, text and the first
// point, read without the program's DXF reader.
struct TDxfEntity {
  std::string Type, Layer, Text;
  std::vector<double> Xs, Ys;
};

// A TEXT's value with its \\U+XXXX codes as UTF-8.
std::string Utf8OfDxfText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size()) {
      const unsigned long c = std::stoul(text.substr(i + 3, 4), nullptr, 16);
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The fields of a CSV line (quotes around fields with the separator, doubled inside).
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<TDxfEntity> DxfEntities(const std::string& dxf, std::string* insUnits) {
  std::istringstream in(dxf);
  std::vector<TDxfEntity> entities;
  std::string code, value;
  bool inEntities = false, wantUnits = false;
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(" \r"));
    s.erase(s.find_last_not_of(" \r") + 1);
    return s;
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    const int group = std::stoi(trim(code));
    value = trim(value);
    if (group == 9) wantUnits = value == "$INSUNITS";
    if (group == 70 && wantUnits) {
      *insUnits = value;
      wantUnits = false;
    }
    if (group == 2 && value == "ENTITIES") inEntities = true;
    if (group == 0 && value == "ENDSEC") inEntities = false;
    if (!inEntities) continue;
    if (group == 0) entities.push_back({value, "", "", {}, {}});
    if (entities.empty()) continue;
    if (group == 8) entities.back().Layer = value;
    if (group == 1) entities.back().Text = Utf8OfDxfText(value);
    if (group == 10) entities.back().Xs.push_back(std::stod(value));
    if (group == 20) entities.back().Ys.push_back(std::stod(value));
  }
  return entities;
}

TEST_F(PlanCommandTest, DxfOfTheWarehouseInInchesOrMillimetresWithAMarkPerZone) {
  const std::string inches = Path("plan.dxf"), millimetres = Path("plan-si.dxf");
  const auto run = Run({"plan", Warehouse(), "-o", inches});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  ASSERT_EQ(Run({"--si", "plan", Warehouse(), "-o", millimetres}).status, kExitOk);
  std::string unitsImperial, unitsSi;
  const auto imperial = DxfEntities(ReadBytes(inches), &unitsImperial);
  const auto si = DxfEntities(ReadBytes(millimetres), &unitsSi);
  EXPECT_EQ(unitsImperial, "1");
  EXPECT_EQ(unitsSi, "4");

  // The example's zones: 3, 3, 3, 2 and 2 in the areas A to E.
  std::multiset<std::string> marks, scheduled;
  for (const TDxfEntity& e : imperial) {
    if (e.Type == "TEXT" && e.Layer == "DECK-MARK") marks.insert(e.Text);
    if (e.Type == "TEXT" && e.Layer == "DECK-SCHEDULE") scheduled.insert(e.Text);
  }
  const std::multiset<std::string> zones{"A1", "A2", "A3", "B1", "B2", "B3", "C1",
                                         "C2", "C3", "D1", "D2", "E1", "E2"};
  EXPECT_EQ(marks, zones);
  for (const std::string& zone : zones) EXPECT_EQ(scheduled.count(zone), 1u) << zone;

  // The same outlines, in millimetres 25.4 times the inches.
  std::vector<double> xsImperial, xsSi;
  for (const TDxfEntity& e : imperial)
    if (e.Layer == "DECK-AREA") xsImperial.insert(xsImperial.end(), e.Xs.begin(), e.Xs.end());
  for (const TDxfEntity& e : si)
    if (e.Layer == "DECK-AREA") xsSi.insert(xsSi.end(), e.Xs.begin(), e.Xs.end());
  ASSERT_EQ(xsImperial.size(), 20u);  // five rectangles
  ASSERT_EQ(xsSi.size(), xsImperial.size());
  for (std::size_t i = 0; i < xsSi.size(); ++i) EXPECT_NEAR(xsSi[i], 25.4 * xsImperial[i], 1e-3);
}

// The table beside the plan holds the deck schedule's texts, row by row, as `vzdia schedule`
// writes them.
TEST_F(PlanCommandTest, DxfScheduleHasTheTextsOfTheDeckSchedule) {
  const std::string project = Path("designed.dia");
  ASSERT_EQ(Run({"optimize", Warehouse(), "-o", project}).status, kExitOk);
  ASSERT_EQ(Run({"schedule", project, "-o", Path("schedule.csv")}).status, kExitOk);
  ASSERT_EQ(Run({"plan", project, "-o", Path("plan.dxf")}).status, kExitOk);
  std::vector<std::string> expected;
  std::istringstream csv(ReadBytes(Path("schedule.csv")));
  int rows = 0;
  for (std::string line; std::getline(csv, line);) {
    if (line.empty() || line == "\r") continue;
    ++rows;
    for (const std::string& field : CsvFields(line))
      if (!field.empty()) expected.push_back(field);
  }
  EXPECT_EQ(rows, 14);  // the header and the 13 zones
  // The table's texts row by row, left to right, and what else the file draws.
  const auto drawn = [](const std::string& file, std::set<std::string>* layers) {
    std::string units;
    std::vector<TDxfEntity> cells;
    for (const TDxfEntity& e : DxfEntities(ReadBytes(file), &units)) {
      layers->insert(e.Layer);
      if (e.Type == "TEXT" && e.Layer == "DECK-SCHEDULE") cells.push_back(e);
    }
    std::sort(cells.begin(), cells.end(), [](const TDxfEntity& a, const TDxfEntity& b) {
      if (std::abs(a.Ys[0] - b.Ys[0]) > 1e-6) return a.Ys[0] > b.Ys[0];
      return a.Xs[0] < b.Xs[0];
    });
    std::vector<std::string> texts;
    for (const TDxfEntity& e : cells) texts.push_back(e.Text);
    return texts;
  };
  std::set<std::string> planLayers, scheduleLayers;
  EXPECT_EQ(drawn(Path("plan.dxf"), &planLayers), expected);
  // `vzdia schedule -o .dxf`: the same table alone.
  ASSERT_EQ(Run({"schedule", project, "-o", Path("schedule.dxf")}).status, kExitOk);
  EXPECT_EQ(drawn(Path("schedule.dxf"), &scheduleLayers), expected);
  EXPECT_TRUE(planLayers.contains("DECK-AREA"));
  EXPECT_EQ(scheduleLayers, std::set<std::string>{"DECK-SCHEDULE"});
}

TEST_F(PlanCommandTest, DxfWithoutAreasIsEmptyAndSaysSoAnUnwritablePathWritesNothing) {
  const std::string description = Path("empty.json");
  std::ofstream(description) << R"({"areas": []})";
  const std::string empty = Path("empty.dia");
  const auto made = Run({"new", "--from", description, "-o", empty});
  ASSERT_EQ(made.status, kExitOk) << made.err;
  const auto run = Run({"plan", empty, "-o", Path("empty.dxf")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.err.find("no areas"), std::string::npos) << run.err;
  std::string units;
  for (const TDxfEntity& e : DxfEntities(ReadBytes(Path("empty.dxf")), &units))
    EXPECT_NE(e.Layer, "DECK-AREA");

  const auto folder = Run({"plan", Warehouse(), "-o", Path("no/such/folder/plan.dxf")});
  EXPECT_EQ(folder.status, kExitFailure);
  EXPECT_NE(folder.err.find("plan.dxf"), std::string::npos) << folder.err;
  EXPECT_FALSE(fs::exists(Path("no")));
}

// With a CAD background the plan is written in the background drawing's own coordinates: the
// plan puts the drawing's lower left corner at its origin, so every point of the export is the
// same point of the plan without a background moved by that corner (through the scale, in the
// export's unit). Inserted at 0,0 into the architect's drawing, the export lies on it.
TEST_F(PlanCommandTest, DxfLiesOnTheBackgroundDrawingFarFromItsOrigin) {
  struct TCase {
    const char* Name;
    int Units;          // the background's $INSUNITS
    double MinX, MinY;  // its lower left corner, drawing units
    double Inches;      // inches per drawing unit
  };
  for (const TCase c : {TCase{"mm", 4, 250000, 120000, 1 / 25.4}, TCase{"ft", 2, -3000, 850, 12}}) {
    SCOPED_TRACE(c.Name);
    std::ostringstream dxf;
    dxf << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n"
        << c.Units << "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n"
        << c.MinX << "\n20\n"
        << c.MinY + 100 << "\n30\n0\n11\n"
        << c.MinX + 400 / c.Inches * 12 << "\n21\n"
        << c.MinY << "\n31\n0\n0\nENDSEC\n0\nEOF\n";
    const std::string background = Path(std::string("background-") + c.Name + ".dxf");
    std::ofstream(background, std::ios::binary) << dxf.str();
    const std::string project = Path(std::string("with-") + c.Name + ".dia");
    auto run = Run({"cad", Warehouse(), "--import", background, "-o", project});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    for (const bool si : {false, true}) {
      SCOPED_TRACE(si ? "SI" : "imperial");
      const std::string plain = Path("plain.dxf"), placed = Path("placed.dxf");
      std::vector<std::string> head;
      if (si) head.push_back("--si");
      auto args = [&](const std::string& file, const std::string& output) {
        std::vector<std::string> a = head;
        a.insert(a.end(), {"plan", file, "-o", output});
        return a;
      };
      ASSERT_EQ(Run(args(Warehouse(), plain)).status, kExitOk);
      run = Run(args(project, placed));
      ASSERT_EQ(run.status, kExitOk) << run.err;
      std::string units;
      const auto without = DxfEntities(ReadBytes(plain), &units);
      const auto with = DxfEntities(ReadBytes(placed), &units);
      ASSERT_EQ(with.size(), without.size());
      // The background's corner in the export's unit: inches, or millimetres.
      const double perInch = si ? 25.4 : 1;
      const double dx = c.MinX * c.Inches * perInch, dy = c.MinY * c.Inches * perInch;
      std::size_t corners = 0;
      for (std::size_t i = 0; i < with.size(); ++i) {
        ASSERT_EQ(with[i].Layer, without[i].Layer);
        ASSERT_EQ(with[i].Xs.size(), without[i].Xs.size());
        for (std::size_t k = 0; k < with[i].Xs.size(); ++k) {
          EXPECT_NEAR(with[i].Xs[k], without[i].Xs[k] + dx, 1e-6 * std::abs(dx) + 1e-6);
          EXPECT_NEAR(with[i].Ys[k], without[i].Ys[k] + dy, 1e-6 * std::abs(dy) + 1e-6);
          corners += with[i].Layer == "DECK-AREA";
        }
      }
      EXPECT_EQ(corners, 20u);  // the five areas' corners
    }
  }
}

}  // namespace
}  // namespace vzdia::cli
