// `vzdia report`: the calculation and load table reports of the examples as PDF, checked
// through their text (pdftotext).

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "DecimalSeparatorScope.h"
#include "cli/Command.h"

namespace vzdia::cli {
namespace {

namespace fs = std::filesystem;
using test::ExamplePath;
using test::ProgramDir;
using test::RunTool;

// The text of the PDF, pages separated by form feeds.
std::string PdfText(const std::string& pdf) {
  // Writes the text beside the PDF with a ".txt" suffix and reads it back; if pdftotext fails the
  // result is empty, so every search that expects a phrase then fails.
  const std::string txt = pdf + ".txt";
  const std::string command = "pdftotext -enc UTF-8 '" + pdf + "' '" + txt + "'";
  // std::system gives a nonzero status when pdftotext is missing or cannot convert the file; the
  // single quotes keep paths with blanks in one argument.
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream file(txt, std::ios::binary);
  // Binary mode keeps the form feeds between pages and the UTF-8 bytes of accented words
  // unchanged.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The text with the page's layout kept: the cells of a table row side by side, two or more
// blanks apart.
std::string PdfLayoutText(const std::string& pdf) {
  // A suffix of its own, so the plain and layout texts of the same PDF never overwrite each other.
  const std::string txt = pdf + ".layout.txt";
  const std::string command = "pdftotext -layout -enc UTF-8 '" + pdf + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream file(txt, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The cells of a line of layout text: the pieces between runs of two or more blanks.
std::vector<std::string> Cells(const std::string& line) {
  // Only runs of two or more blanks split, so a cell with single blanks such as "Frame fastener"
  // stays whole; static, so the pattern is built once.
  static const std::regex gap(R"(\s{2,})");
  std::vector<std::string> cells;
  // Submatch -1 yields the pieces between the gaps; indentation before the first cell gives an
  // empty piece, which is dropped, so "  A  1  22 ga" gives {"A", "1", "22 ga"}.
  for (std::sregex_token_iterator it(line.begin(), line.end(), gap, -1), end; it != end; ++it) {
    if (it->length() > 0) cells.push_back(*it);
  }
  return cells;
}

// Splits at each form feed, which pdftotext writes after every page; text after the last form feed
// is dropped, so "a\fb\f" gives {"a", "b"} and text without any form feed gives no pages.
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\f', from)) != std::string::npos; from = at + 1) {
    pages.push_back(text.substr(from, at - from));
  }
  return pages;
}

// The two example projects are built and optimized once, and all tests of the suite share them.
class ReportCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps suites running at the same time apart.
    dir_ = fs::temp_directory_path() / ("vzdia-report-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (const char* name : {"warehouse", "office-floor"}) {
      const std::string path = (dir_ / (std::string(name) + ".dia")).string();
      // An ASSERT here returns from the set-up, so a failing first example leaves the second
      // unbuilt and the tests that read it fail.
      ASSERT_EQ(Run({"new", "--from", ExamplePath(std::string(name) + ".json"), "-o", path}).status,
                kExitOk);
      // Optimizing writes back to the same file; the reports need the zones' solutions.
      ASSERT_EQ(Run({"optimize", path, "-o", path}).status, kExitOk);
    }
  }
  // Removes every PDF, text and CSV file the tests wrote.
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Puts the program folder after all other arguments of each call.
  static test::TRunResult Run(std::vector<std::string> args) {
    args.push_back("--program-dir");
    args.push_back(ProgramDir());
    return RunTool(args);
  }
  static std::string Path(const std::string& name) { return (dir_ / name).string(); }

  // The report's text after writing it with the arguments.
  static std::string Report(const std::string& example, std::vector<std::string> args,
                            const std::string& pdf) {
    // Builds "report <example>.dia <args> -o <pdf>", all inside the suite's folder.
    std::vector<std::string> all{"report", Path(example + ".dia")};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"-o", Path(pdf)});
    const auto run = Run(all);
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot return a value from a function that
    // returns a string; the test goes on and its searches fail instead.
    EXPECT_EQ(run.status, kExitOk) << run.err;
    return PdfText(Path(pdf));
  }

  // Shared by all tests of the suite; set in SetUpTestSuite and defined outside the class.
  static fs::path dir_;
};

fs::path ReportCommandTest::dir_;

// Both reports share the project sections, but only the long one has the design calculations and
// the reference to the manual.
TEST_F(ReportCommandTest, ShortAndLongCalculationReport) {
  const std::string shortText = Report("warehouse", {"--short"}, "short.pdf");
  const std::string longText = Report("warehouse", {"--long"}, "long.pdf");
  for (const std::string* text : {&shortText, &longText}) {
    EXPECT_NE(text->find("Project Details"), std::string::npos);
    EXPECT_NE(text->find("Distribution Center Roof"), std::string::npos);
    EXPECT_NE(text->find("Design Settings"), std::string::npos);
    EXPECT_NE(text->find("Area A, Zone 1"), std::string::npos);
    EXPECT_NE(text->find("The results must be checked"), std::string::npos);
  }
  EXPECT_EQ(shortText.find("Design Shear Strength Calculation"), std::string::npos);
  EXPECT_EQ(shortText.find("Diaphragm Deflection"), std::string::npos);
  EXPECT_NE(longText.find("Design Shear Strength Calculation"), std::string::npos);
  EXPECT_NE(longText.find("Design Uplift Strength Calculation"), std::string::npos);
  EXPECT_NE(longText.find("SDI DDM, Third Edition"), std::string::npos);

  // "Page N of M" on every page, numbered in order.
  for (const std::string* text : {&shortText, &longText}) {
    const auto pages = Pages(*text);
    // More than three pages, so the numbering check below cannot pass on an empty or unsplit text.
    ASSERT_GT(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // With 5 pages, the third page (index 2) must hold "Page 3 of 5".
      const std::string mark =
          "Page " + std::to_string(i + 1) + " of " + std::to_string(pages.size());
      EXPECT_NE(pages[i].find(mark), std::string::npos) << mark;
    }
  }
}

// The concrete-filled example cites its own equation and has no uplift or deflection pages, even
// in the long report.
TEST_F(ReportCommandTest, ConcreteFilledLongReportHasNoUpliftPages) {
  const std::string text = Report("office-floor", {"--long"}, "office.pdf");
  EXPECT_NE(text.find("Concrete-filled deck"), std::string::npos);
  EXPECT_NE(text.find("SDI DDM, Third Edition (Eq. 5.3-1)"), std::string::npos);
  EXPECT_EQ(text.find("Design Uplift Strength Calculation"), std::string::npos);
  EXPECT_EQ(text.find("Diaphragm Deflection"), std::string::npos);
}

// Language and units are chosen apart: German with --si shows N/mm and no plf, French without --si
// keeps plf.
TEST_F(ReportCommandTest, LanguageAndUnitsOfTheTool) {
  const std::string german = Report("warehouse", {"--short", "--lang", "DE", "--si"}, "de.pdf");
  EXPECT_NE(german.find("Projektangaben"), std::string::npos);
  EXPECT_NE(german.find("N/mm"), std::string::npos);
  EXPECT_EQ(german.find(" plf"), std::string::npos);
  const std::string french = Report("warehouse", {"--short", "--lang", "FR"}, "fr.pdf");
  EXPECT_NE(french.find("Détails du projet"), std::string::npos);
  EXPECT_NE(french.find(" plf"), std::string::npos);
}

// The paper of the language's country, A4 in Germany and France, Letter in the United States;
// --paper chooses another. pdfinfo names the page size.
TEST_F(ReportCommandTest, PaperOfTheLanguagesCountryOrAsChosen) {
  // Runs pdfinfo into an ".info" file and returns its "Page size:" line, or an empty string if
  // pdfinfo fails or prints none; rfind at position 0 is a prefix test.
  auto paper = [](const std::string& pdf) {
    const std::string info = pdf + ".info";
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()) != 0) return std::string();
    std::ifstream file(info);
    for (std::string line; std::getline(file, line);) {
      if (line.rfind("Page size:", 0) == 0) return line;
    }
    return std::string();
  };
  // Each case pairs the report's arguments with the fragment that pdfinfo prints for the expected
  // paper.
  const struct {
    std::vector<std::string> args;
    const char* size;
  } cases[] = {
      {{"--short", "--lang", "DE-DE"}, "(A4)"},
      {{"--short", "--lang", "FR-FR"}, "(A4)"},
      {{"--short", "--lang", "EN-US"}, "(letter)"},
      {{"--long", "--lang", "DE-DE", "--paper", "letter"}, "(letter)"},
      {{"--short", "--lang", "EN-US", "--paper", "A4"}, "(A4)"},
      {{"--table", "--area", "A", "--zone", "1", "--lang", "DE-DE"}, "(A4)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // ++n gives each case its own file, paper1.pdf to paper6.pdf, and names the case in the
    // failure message.
    const std::string pdf = "paper" + std::to_string(++n) + ".pdf";
    std::vector<std::string> all{"report", Path("warehouse.dia")};
    all.insert(all.end(), c.args.begin(), c.args.end());
    all.insert(all.end(), {"-o", Path(pdf)});
    const auto run = Run(all);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // The message shows pdfinfo's whole line and the case number.
    EXPECT_NE(paper(Path(pdf)).find(c.size), std::string::npos) << paper(Path(pdf)) << " " << n;
  }
  // An unsupported paper name makes the command fail.
  EXPECT_EQ(Run({"report", Path("warehouse.dia"), "--short", "--paper", "b5", "-o", Path("x.pdf")})
                .status,
            kExitFailure);
}

// A load table needs an area and a zone; the column option gives the support spacings, and "5.00"
// is expected among the printed values.
TEST_F(ReportCommandTest, LoadTableReport) {
  const std::string text = Report(
      "warehouse", {"--table", "--area", "A", "--zone", "1", "--cols", "span:4:6:1"}, "table.pdf");
  EXPECT_NE(text.find("Design Load Table"), std::string::npos);
  EXPECT_NE(text.find("Design shear strength [plf]"), std::string::npos);
  EXPECT_NE(text.find("Support spacing [ft]"), std::string::npos);
  EXPECT_NE(text.find("Sidelap spacing [in.]"), std::string::npos);
  EXPECT_NE(text.find("5.00"), std::string::npos);
  EXPECT_NE(text.find("Notes"), std::string::npos);
  EXPECT_NE(text.find("Perimeter fastening parallel to the deck span"), std::string::npos);
}

// The bill of materials in the three formats: the CSV's zone costs add up to its total, the
// PDF shows the same rows and its metadata, the XLSX file is a workbook.
TEST_F(ReportCommandTest, BillOfMaterials) {
  // The ".csv" ending of the output chooses the CSV format.
  const auto csvRun = Run({"report", Path("warehouse.dia"), "--bom", "-o", Path("bom.csv")});
  ASSERT_EQ(csvRun.status, kExitOk) << csvRun.err;
  // Binary mode keeps the "\r" line ends, which both patterns below require.
  std::ifstream file(Path("bom.csv"), std::ios::binary);
  const std::string csv(std::istreambuf_iterator<char>(file), {});
  EXPECT_NE(csv.find("Deck area [ft\u00B2]"), std::string::npos) << csv;
  // Zone rows "A,1,panel,22 ga,area,fastener,count,connector,count,cost".
  const std::regex zoneRow(R"(^([A-E]),(\d),[^\r]*,(\d+\.\d\d)\r$)");
  // The total row has four empty fields between its label and the amount.
  const std::regex totalRow(R"(^Total cost,,,,(\d+\.\d\d)\r$)");
  // total starts at -1, so a CSV without a total row fails the comparison below.
  double sum = 0, total = -1;
  int zones = 0;
  std::istringstream lines(csv);
  // getline splits at "\n" only, which leaves the "\r" the patterns end with.
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, zoneRow)) {
      ++zones;
      sum += std::stod(m[3]);
    } else if (std::regex_match(line, m, totalRow)) {
      total = std::stod(m[1]);
    }
  }
  EXPECT_GT(zones, 2);
  // Each zone's cost is rounded to cents, so the total may differ by up to half a cent per zone:
  // 0.02 for 4 zones.
  EXPECT_NEAR(total, sum, 0.005 * zones) << csv;

  // German SI bill of materials: areas in m² and none in ft².
  const std::string pdf = Report("warehouse", {"--bom", "--si", "--lang", "DE"}, "bom.pdf");
  EXPECT_NE(pdf.find("Stückliste"), std::string::npos);
  EXPECT_NE(pdf.find("m²"), std::string::npos);
  EXPECT_EQ(pdf.find("ft²"), std::string::npos);
  const auto xlsx = Run({"report", Path("warehouse.dia"), "--bom", "-o", Path("bom.xlsx")});
  ASSERT_EQ(xlsx.status, kExitOk) << xlsx.err;
  std::ifstream workbook(Path("bom.xlsx"), std::ios::binary);
  // An XLSX workbook is a ZIP archive, whose first two bytes are "PK".
  std::string magic(2, '\0');
  workbook.read(magic.data(), 2);
  EXPECT_EQ(magic, "PK");
  // An ending that names no known format fails.
  EXPECT_EQ(Run({"report", Path("warehouse.dia"), "--bom", "-o", Path("bom.txt")}).status,
            kExitFailure);
}

// A printed number in units of its last digit (with either decimal separator), and whether the
// text is a number at all.
bool PrintedUnits(const std::string& text, long long& units, int& decimals) {
  // Accepts only digits with at most one "." or "," decimal part; a sign, a unit or a thousands
  // separator makes it false, and units and decimals are then left as they were.
  static const std::regex number(R"(^(\d+)(?:[.,](\d+))?$)");
  std::smatch m;
  if (!std::regex_match(text, m, number)) return false;
  decimals = static_cast<int>(m[2].length());
  // The digits are joined without the separator: "1234,56" gives 123456 with 2 decimals and "7"
  // gives 7 with 0, so sums of numbers with the same decimals are exact integers.
  units = std::stoll(m[1].str() + m[2].str());
  return true;
}

// The bill of materials redone by hand from its PDF: each total row is the sum of the zone rows
// above it, counts are whole pieces, numbers use the user's decimal separator; in English,
// German and French, imperial and SI.
TEST_F(ReportCommandTest, BillOfMaterialsTotalsAreTheSumsOfItsPrintedRows) {
  // Each case gives the project, its options, the expected decimal mark, and the words that start
  // the frame and sidelap rows of the totals table in that language.
  const struct {
    const char* Example;
    std::vector<std::string> Options;
    const char* Separator;
    const char* FrameWord;
    const char* SidelapWord;
  } cases[] = {
      {"warehouse", {}, ".", "Frame fastener", "Sidelap connector"},
      {"warehouse", {"--si", "--lang", "DE"}, ",", "Auflagerbefestiger", "Längsstoßverbinder"},
      {"office-floor",
       {"--si", "--lang", "FR"},
       ",",
       "Fixation sur appui",
       "Connecteur de recouvrement"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Example) + " " + c.Separator + " " + c.FrameWord);
    // The scope object lasts until the end of this iteration, so each case's run has only its own
    // separator.
    const vzdia::test::TDecimalSeparatorScope separator(c.Separator);
    std::vector<std::string> args{"report", Path(std::string(c.Example) + ".dia"), "--bom"};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    // Every case writes the same file, replacing the previous case's.
    args.insert(args.end(), {"-o", Path("bom-sums.pdf")});
    const auto run = Run(args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // The layout text keeps each table row on one line, which Cells needs.
    const std::string text = PdfLayoutText(Path("bom-sums.pdf"));
    // The sums of the zone rows: deck area, frame fasteners, sidelap connectors, cost.
    long long zoneSums[4] = {}, frames = 0, sidelaps = 0, deck = 0, itemCost = 0, total = -1;
    // areaDecimals stays -1 until a zone row is read, so a deck total row before any zone row
    // fails its decimals check.
    int zones = 0, areaDecimals = -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> cells = Cells(line);
      long long units = 0;
      int decimals = 0;
      // A zone row: area letter, zone number, then its numbers after the panel and gauge.
      if (cells.size() >= 6 && std::regex_match(cells[0], std::regex("[A-E]")) &&
          std::regex_match(cells[1], std::regex("[1-5]"))) {
        // The panel and the gauge are not bare numbers and are skipped, which leaves area, frames,
        // sidelaps and cost in their order.
        std::vector<std::pair<long long, int>> numbers;
        std::string cost;
        for (std::size_t i = 2; i < cells.size(); ++i) {
          if (!PrintedUnits(cells[i], units, decimals)) continue;
          numbers.emplace_back(units, decimals);
          // The last numeric cell is the cost; its text is kept to check its decimal mark.
          cost = cells[i];
        }
        // An ASSERT in the test body ends the whole test, including the cases not yet run.
        ASSERT_EQ(numbers.size(), 4u) << line;
        EXPECT_EQ(numbers[1].second, 0) << "whole frame fasteners: " << line;
        EXPECT_EQ(numbers[2].second, 0) << "whole sidelap connectors: " << line;
        EXPECT_EQ(numbers[3].second, 2) << line;
        // The deck total rows must print areas with the same decimals as the zone rows.
        areaDecimals = numbers[0].second;
        for (int i = 0; i < 4; ++i) zoneSums[i] += numbers[static_cast<std::size_t>(i)].first;
        // A German or French cost such as "1234,56" must contain ",", an English one ".".
        EXPECT_NE(cost.find(c.Separator), std::string::npos) << line;
        ++zones;
        continue;
      }
      // A total row: material, type, quantity, unit, cost.
      if (cells.size() == 5 && PrintedUnits(cells[2], units, decimals)) {
        // The fifth cell is the item's cost; the third, read just before, is its quantity.
        long long cost = 0;
        int costDecimals = 0;
        ASSERT_TRUE(PrintedUnits(cells[4], cost, costDecimals)) << line;
        // Every item's cost is added, so the items together must cost what the zones cost.
        itemCost += cost;
        // The row's first word decides which total it belongs to; any other row with a numeric
        // quantity is counted as deck area.
        if (cells[0] == c.FrameWord) {
          frames += units;
        } else if (cells[0] == c.SidelapWord) {
          sidelaps += units;
        } else {
          EXPECT_EQ(decimals, areaDecimals) << line;
          deck += units;
        }
        continue;
      }
      // The total cost: a word and a number.
      if (cells.size() == 2 && zones > 0 && PrintedUnits(cells[1], units, decimals)) {
        // A later two-cell numeric line after the zones replaces an earlier one.
        total = units;
      }
    }
    // More than three zone rows, so the sums compare real data.
    EXPECT_GT(zones, 3);
    EXPECT_EQ(deck, zoneSums[0]);
    EXPECT_EQ(frames, zoneSums[1]);
    EXPECT_EQ(sidelaps, zoneSums[2]);
    // With two decimals these are cents: the printed total and the sum of item costs must both
    // equal the zones' costs exactly.
    EXPECT_EQ(total, zoneSums[3]);
    EXPECT_EQ(itemCost, zoneSums[3]);
  }
}

// The inspection worksheet of a project, and the fastener guide, which needs no project.
TEST_F(ReportCommandTest, InspectionWorksheetAndFastenerGuide) {
  // The worksheet lists the areas and zones of the project and has a place for signatures.
  const std::string sheet = Report("warehouse", {"--inspection"}, "inspection.pdf");
  EXPECT_NE(sheet.find("Inspection Worksheet"), std::string::npos);
  EXPECT_NE(sheet.find("Area A: x 0.00"), std::string::npos);
  EXPECT_NE(sheet.find("A1"), std::string::npos);
  EXPECT_NE(sheet.find("As designed"), std::string::npos);
  EXPECT_NE(sheet.find("Signature"), std::string::npos);
  // The fastener guide runs without a project file.
  const auto guide = Run({"report", "--fastener-guide", "--si", "-o", Path("guide.pdf")});
  ASSERT_EQ(guide.status, kExitOk) << guide.err;
  const std::string text = PdfText(Path("guide.pdf"));
  EXPECT_NE(text.find("Frame Fasteners"), std::string::npos);
  EXPECT_NE(text.find("Sidelap Connectors"), std::string::npos);
  EXPECT_NE(text.find("[kN]"), std::string::npos);
  // A calculation report without a project fails.
  EXPECT_EQ(Run({"report", "--short", "-o", Path("x.pdf")}).status, kExitFailure);
}

// The German guide's longest label ends its column with room before its value: the data
// table's columns are as wide as their words.
TEST_F(ReportCommandTest, FastenerGuideLabelsKeepApartFromTheirValues) {
  const auto guide =
      Run({"report", "--fastener-guide", "--lang", "DE", "-o", Path("guide-de.pdf")});
  ASSERT_EQ(guide.status, kExitOk) << guide.err;
  const std::string html = Path("guide-de.html");
  // -bbox writes an HTML file with one <word> element per word, carrying its box in page
  // coordinates.
  const std::string command =
      "pdftotext -bbox -enc UTF-8 '" + Path("guide-de.pdf") + "' '" + html + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(html, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  // A word with its page and its left, top and right edges.
  struct TWord {
    int page;
    double x0, y0, x1;
    std::string word;
  };
  std::vector<TWord> words;
  // Captures xMin, yMin, xMax and the word's text; yMax is not needed.
  const std::regex pattern(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  // page counts the "<page " tags before each word; from continues after the last counted tag, so
  // each tag is counted once.
  int page = 0;
  std::size_t from = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    const auto at = static_cast<std::size_t>(it->position());
    // Advances over every page tag that comes before this word's position.
    for (std::size_t p = text.find("<page ", from); p != std::string::npos && p < at;
         p = text.find("<page ", p + 1)) {
      ++page;
      from = p + 1;
    }
    words.push_back(
        {page, std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
  }
  int labels = 0;
  // The label ends with "der Unterkonstruktionsdicke"; a single "Unterkonstruktionsdicke"
  // elsewhere is skipped.
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i].word != "Unterkonstruktionsdicke" || words[i - 1].word != "der") continue;
    // The value: the nearest word to the right on the same line.
    const TWord* value = nullptr;
    // Among words on the same page within 1 point of the label's top, takes the one with the
    // smallest left edge to the right of the label's left edge.
    for (const TWord& w : words) {
      if (w.page == words[i].page && std::abs(w.y0 - words[i].y0) < 1.0 && w.x0 > words[i].x0 &&
          (value == nullptr || w.x0 < value->x0))
        value = &w;
    }
    ASSERT_NE(value, nullptr) << "no value beside the label";
    // At least 4 points between the label's right edge and its value's left edge.
    EXPECT_GE(value->x0 - words[i].x1, 4.0) << value->word;
    ++labels;
  }
  EXPECT_GT(labels, 0);  // "Bereich der Unterkonstruktionsdicke" of every frame fastener
}

// A report needs exactly one kind, a load table needs an area and a zone, an unwritable path fails
// with a message, and a missing project fails.
TEST_F(ReportCommandTest, UsageErrors) {
  EXPECT_EQ(Run({"report", Path("warehouse.dia"), "-o", Path("x.pdf")}).status, kExitFailure);
  EXPECT_EQ(Run({"report", Path("warehouse.dia"), "--table", "-o", Path("x.pdf")}).status,
            kExitFailure);
  // Only checks that the run does not succeed, whatever its failure status.
  EXPECT_NE(Run({"report", Path("warehouse.dia"), "--short", "--long", "-o", Path("x.pdf")}).status,
            kExitOk);
  const auto unwritable =
      Run({"report", Path("warehouse.dia"), "--short", "-o", Path("no/such/dir/x.pdf")});
  EXPECT_EQ(unwritable.status, kExitFailure);
  EXPECT_FALSE(unwritable.err.empty());
  EXPECT_EQ(Run({"report", Path("missing.dia"), "--short", "-o", Path("x.pdf")}).status,
            kExitFailure);
}

}  // namespace
}  // namespace vzdia::cli
