// The zone plan as DXF, read back three ways: with the program's own DXF reader (geometry,
// marks and schedule texts per layer colour), with ezdxf (an independent reader and its
// auditor) and rendered by LibreCAD's command line.

#include "graphics/ZonePlanDxf.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "app/ZonePlan.h"
#include "graphics/DxfReader.h"
#include "model/BxSDFExceptions.h"
#include "model/Deck.h"

namespace vzdia {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TCadModel ReadBack(const fs::path& path) {
  const std::string text = ReadText(path);
  return ReadDxf(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The value of a header variable: the line after the group code that follows its name.
std::string HeaderValue(const std::string& dxf, const std::string& name) {
  std::istringstream in(dxf);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(name) == std::string::npos) continue;
    std::string code, value;
    std::getline(in, code);
    std::getline(in, value);
    value.erase(0, value.find_first_not_of(" \r"));
    value.erase(value.find_last_not_of(" \r") + 1);
    return value;
  }
  return {};
}

struct TBox {
  double Left = 1e300, Bottom = 1e300, Right = -1e300, Top = -1e300;
  void Add(double x, double y) {
    Left = std::min(Left, x);
    Bottom = std::min(Bottom, y);
    Right = std::max(Right, x);
    Top = std::max(Top, y);
  }
};

// Two areas in feet: A at (10, 20), 100 x 60, three zones along x; B at (110, 20), 40 x 80,
// two zones along y. Nothing is optimized, so no zone has a solution.
class ZonePlanDxfTest : public ::testing::Test {
 protected:
  ZonePlanDxfTest()
      : dir_(fs::temp_directory_path() / ("vzdia-dxfplan-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    TArea& a = deck_.Areas(deck_.AddArea(0x0000FF, 100, 60, 10, 20));
    a.SplitZone(0);
    a.SplitZone(0);
    TArea& b = deck_.Areas(deck_.AddArea(0x00CC99, 40, 80, 110, 20));
    b.SetZoneOrientation(zoAlongWidth);
    b.SplitZone(0);
  }
  ~ZonePlanDxfTest() override { fs::remove_all(dir_); }

  fs::path Write(bool imperial, const std::string& name = "plan.dxf") {
    TZonePlanDxfOptions options;
    options.Imperial = imperial;
    options.Schedule = schedule_;
    const fs::path path = dir_ / name;
    WriteZonePlanDxf(BuildZonePlan(deck_, PlanTextHeights(imperial)), options, path);
    return path;
  }

  // The zones' rectangles in feet from the model: mark -> left, bottom, right, top.
  std::map<std::string, TBox> ZoneRects() const {
    std::map<std::string, TBox> rects;
    const char letters[] = "AB";
    for (int i = 0; i < deck_.AreaCount(); ++i) {
      const TArea& area = deck_.Areas(i);
      double from = 0;
      for (int z = 0; z < area.ZoneCount(); ++z) {
        const double to = from + area.Zones(z).Length();
        TBox box;
        if (area.ZoneOrientation() == zoAlongLength) {
          box.Add(area.PositionX() + from, area.PositionY());
          box.Add(area.PositionX() + to, area.PositionY() + area.Width());
        } else {
          box.Add(area.PositionX(), area.PositionY() + from);
          box.Add(area.PositionX() + area.Length(), area.PositionY() + to);
        }
        rects[std::string(1, letters[i]) + std::to_string(z + 1)] = box;
        from = to;
      }
    }
    return rects;
  }

  TDeck deck_;
  std::vector<std::vector<std::string>> schedule_{
      {"Zone", "Deck", "Frame fastener"},
      {"A1", "1.5B 22 ga", "PAF 0.145 in., 36/4"},
      {"A2", "no solution"},
      {"B1", "1.5B 20 ga", "Schraube \xC3\xB8 5,5 mm \xE2\x80\x93 \xC2\xBD\xE2\x80\xB3"},
  };
  fs::path dir_;
};

TEST_F(ZonePlanDxfTest, ReadBackAtRealSizeInTheFilesUnitsWithOneCentredMarkPerZone) {
  struct TCase {
    bool Imperial;
    double UnitsPerFoot;
    const char* InsUnits;
  };
  for (const TCase& c : {TCase{true, 12, "1"}, TCase{false, 304.8, "4"}}) {
    SCOPED_TRACE(c.Imperial ? "imperial" : "SI");
    const fs::path path = Write(c.Imperial);
    const std::string text = ReadText(path);
    EXPECT_EQ(HeaderValue(text, "$ACADVER"), "AC1015");
    EXPECT_EQ(HeaderValue(text, "$INSUNITS"), c.InsUnits);
    const TCadModel model = ReadBack(path);

    // The areas' outlines: closed, and together exactly the areas' extents, 10..150 by
    // 20..100 ft.
    TBox areas;
    int outlines = 0;
    for (const TCadPolyline& line : model.Polylines) {
      if (line.Rgb != CadIndexColor(kDxfColorArea)) continue;
      ++outlines;
      EXPECT_TRUE(line.Closed);
      for (const TCadPoint& p : line.Points) areas.Add(p.X, p.Y);
    }
    EXPECT_EQ(outlines, 2);
    EXPECT_NEAR(areas.Left, 10 * c.UnitsPerFoot, 1e-6);
    EXPECT_NEAR(areas.Bottom, 20 * c.UnitsPerFoot, 1e-6);
    EXPECT_NEAR(areas.Right, 150 * c.UnitsPerFoot, 1e-6);
    EXPECT_NEAR(areas.Top, 100 * c.UnitsPerFoot, 1e-6);
    // Nothing lies left of or below the plan by more than a dimension tick.
    EXPECT_GT(model.Extents.MinX, areas.Left - c.UnitsPerFoot);
    EXPECT_GT(model.Extents.MinY, areas.Bottom - c.UnitsPerFoot);

    // One mark per zone, centred in its zone, readable at 1/8 in. = 1 ft or 1:100.
    const std::map<std::string, TBox> zones = ZoneRects();
    std::map<std::string, int> seen;
    for (const TCadText& t : model.Texts) {
      if (t.Rgb != CadIndexColor(kDxfColorMark)) continue;
      ++seen[t.Text];
      ASSERT_TRUE(zones.count(t.Text)) << t.Text;
      const TBox& z = zones.at(t.Text);
      EXPECT_EQ(t.HAlign, 1);
      EXPECT_EQ(t.VAlign, 2);
      EXPECT_NEAR(t.Position.X, (z.Left + z.Right) / 2 * c.UnitsPerFoot, 1e-6) << t.Text;
      EXPECT_NEAR(t.Position.Y, (z.Bottom + z.Top) / 2 * c.UnitsPerFoot, 1e-6) << t.Text;
      EXPECT_NEAR(t.Height, c.Imperial ? 12 : 300, 1e-9);
    }
    EXPECT_EQ(seen.size(), zones.size());
    for (const auto& [mark, count] : seen) EXPECT_EQ(count, 1) << mark;

    // The lines between zones: two in A (vertical), one in B (horizontal).
    int boundaries = 0;
    for (const TCadPolyline& line : model.Polylines)
      boundaries += line.Rgb == CadIndexColor(kDxfColorZone);
    EXPECT_EQ(boundaries, 3);
  }
}

TEST_F(ZonePlanDxfTest, TheScheduleReadsBackRowByRowRightOfThePlan) {
  const fs::path path = Write(true);
  const TCadModel model = ReadBack(path);
  std::vector<TCadText> texts;
  for (const TCadText& t : model.Texts)
    if (t.Rgb == CadIndexColor(kDxfColorSchedule)) texts.push_back(t);
  // Rows from the top, cells from the left.
  std::sort(texts.begin(), texts.end(), [](const TCadText& a, const TCadText& b) {
    if (std::abs(a.Position.Y - b.Position.Y) > 1e-6) return a.Position.Y > b.Position.Y;
    return a.Position.X < b.Position.X;
  });
  std::vector<std::string> read, expected;
  for (const TCadText& t : texts) {
    read.push_back(t.Text);
    EXPECT_GT(t.Position.X, 150 * 12.0);  // right of the plan
  }
  for (const auto& row : schedule_) expected.insert(expected.end(), row.begin(), row.end());
  EXPECT_EQ(read, expected);
  // Its top row stands at the plan's top.
  ASSERT_FALSE(texts.empty());
  EXPECT_LT(texts.front().Position.Y, 100 * 12.0);
  EXPECT_GT(texts.front().Position.Y, 100 * 12.0 - 2 * 9.0);
}

TEST_F(ZonePlanDxfTest, ADeckWithoutAreasGivesAnEmptyPlanWithItsSchedule) {
  TDeck empty;
  TZonePlanDxfOptions options;
  options.Schedule = {{"Zone", "Deck"}};
  const fs::path path = dir_ / "empty.dxf";
  WriteZonePlanDxf(BuildZonePlan(empty), options, path);
  const TCadModel model = ReadBack(path);
  int marks = 0, outlines = 0, headers = 0;
  for (const TCadText& t : model.Texts) {
    marks += t.Rgb == CadIndexColor(kDxfColorMark);
    headers += t.Rgb == CadIndexColor(kDxfColorSchedule);
  }
  for (const TCadPolyline& line : model.Polylines)
    outlines += line.Rgb == CadIndexColor(kDxfColorArea);
  EXPECT_EQ(marks, 0);
  EXPECT_EQ(outlines, 0);
  EXPECT_EQ(headers, 2);
}

TEST_F(ZonePlanDxfTest, AFileThatCannotBeWrittenRaisesAndLeavesNoFileBehind) {
  // The parent is a file, so nothing can be created below it.
  const fs::path blocker = dir_ / "blocker";
  std::ofstream(blocker) << "x";
  EXPECT_THROW(Write(true, "blocker/plan.dxf"), EWriteError);
  // An existing drawing is kept as it was when the new one cannot replace it: a folder of the
  // target's name cannot be replaced by a file.
  fs::create_directories(dir_ / "taken.dxf" / "inside");
  EXPECT_THROW(Write(true, "taken.dxf"), EWriteError);
  EXPECT_TRUE(fs::is_directory(dir_ / "taken.dxf"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"blocker", "taken.dxf"}));
}

TEST(DxfEscapedTextTest, KeepsAsciiAndWritesOtherCharactersAsUnicodeCodes) {
  EXPECT_EQ(DxfEscapedText("A1"), "A1");
  EXPECT_EQ(DxfEscapedText("\xC3\xB8 5,5"), "\\U+00F8 5,5");
  EXPECT_EQ(DxfEscapedText("\xE2\x80\xB3"), "\\U+2033");
  EXPECT_EQ(DxfEscapedText("a\nb"), "a b");
  EXPECT_EQ(DxfEscapedText("\xFF"), "?");
}

// ezdxf, installed by scripts/setup.sh (python3-ezdxf), reads the drawing and audits it.
TEST_F(ZonePlanDxfTest, EzdxfReadsAndAuditsTheDrawingWithoutErrors) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  for (const bool imperial : {true, false}) {
    SCOPED_TRACE(imperial ? "imperial" : "SI");
    const fs::path path = Write(imperial);
    const fs::path script = dir_ / "audit.py";
    std::ofstream(script) << R"(import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
errors = [e.message for e in auditor.errors]
layers = sorted(l.dxf.name for l in doc.layers)
marks = sorted(e.dxf.text for e in doc.modelspace().query('TEXT[layer=="DECK-MARK"]'))
areas = len(doc.modelspace().query('LWPOLYLINE[layer=="DECK-AREA"]'))
print("version", doc.dxfversion)
print("insunits", doc.header.get("$INSUNITS"))
print("errors", len(errors), "|".join(errors))
print("layers", " ".join(layers))
print("marks", " ".join(marks))
print("areas", areas)
)";
    const fs::path out = dir_ / "audit.txt";
    const std::string command =
        "/usr/bin/python3 " + script.string() + " " + path.string() + " >" + out.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(out);
    const std::string report = ReadText(out);
    EXPECT_NE(report.find("version AC1015\n"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("insunits ") + (imperial ? "1" : "4") + "\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("errors 0 \n"), std::string::npos) << report;
    EXPECT_NE(
        // ezdxf adds its own "Defpoints" layer behind the drawing's.
        report.find("layers 0 DECK-AREA DECK-DIM DECK-MARK DECK-SCHEDULE DECK-SPAN DECK-ZONE"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("marks A1 A2 A3 B1 B2\n"), std::string::npos) << report;
    EXPECT_NE(report.find("areas 2\n"), std::string::npos) << report;
  }
}

// LibreCAD's command line (scripts/setup.sh installs librecad) renders the drawing to PDF.
// It draws texts as outlines, so the check is on the picture: the page is not blank.
TEST_F(ZonePlanDxfTest, LibreCadRendersTheDrawingToANonBlankPage) {
  if (std::system("command -v librecad >/dev/null 2>&1") != 0 ||
      std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "librecad or pdftoppm is not installed (scripts/setup.sh installs them)";
  const fs::path path = Write(true);
  const fs::path pdf = dir_ / "plan.pdf";
  const std::string render = "cd " + dir_.string() +
                             " && QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -o " +
                             pdf.string() + " " + path.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(render.c_str()), 0);
  ASSERT_TRUE(fs::exists(pdf));
  // The page has the drawing's size: scaled down to a picture of 1000 pixels.
  const std::string raster = "pdftoppm -png -scale-to 1000 -singlefile " + pdf.string() + " " +
                             (dir_ / "page").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(raster.c_str()), 0);
  const QImage page(QString::fromStdString((dir_ / "page.png").string()));
  ASSERT_FALSE(page.isNull());
  long dark = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 160;
  }
  EXPECT_GT(dark, page.width() * page.height() / 500) << "the rendered page is blank";
}

}  // namespace
}  // namespace vzdia
