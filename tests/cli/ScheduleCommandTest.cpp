// `vzdia schedule`: the deck schedule of a project whose second area was never optimized, as
// text, CSV, XLSX and PDF, and the same table in the short report's project summary.

#include <unistd.h>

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
using test::ReadBytes;
using test::RunTool;

// Runs the command through the shell and returns what it writes to standard output, read 4096
// bytes at a time; an empty string if it cannot start, and the exit status is not checked.
std::string Command(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Drops a trailing "\r" so CRLF files compare like the program's text output; getline gives no
// line after a final "\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The fields of a CSV line (RFC 4180 quoting).
std::vector<std::string> Split(const std::string& line, char separator) {
  // Starts with one empty field, so an empty line gives one field and "a,,b" gives three.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote is one quote: "a""b" in quotes gives a"b.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The cells of a line of a table laid out in columns: the pieces between runs of two or more
// blanks.
std::vector<std::string> Cells(const std::string& line) {
  // Single blanks stay inside a cell; the empty piece before indentation is dropped.
  static const std::regex gap(R"(\s{2,})");
  std::vector<std::string> cells;
  for (std::sregex_token_iterator it(line.begin(), line.end(), gap, -1), end; it != end; ++it) {
    if (it->length() > 0) cells.push_back(*it);
  }
  return cells;
}

// The line of a zone's row: the first that begins with its mark.
std::string RowOf(const std::vector<std::string>& lines, const std::string& mark) {
  // Two or more blanks must follow the mark, so "A1" does not match a row that begins "A10". The
  // mark goes into the pattern unescaped.
  const std::regex start("^\\s*" + mark + "\\s{2,}");
  for (const std::string& line : lines) {
    if (std::regex_search(line, start)) return line;
  }
  return {};
}

// Column indexes of the schedule.
enum : std::size_t { kMark, kPanel, kGauge, kFrame, kSidelap, kEdge, kShear, kStrength };
// The columns from kShear to the last of these 11 hold numbers; the tests below loop over them by
// index.
constexpr std::size_t kColumns = 11;
// The rows in the order the CSV lists them; B1 is the zone of area B, which has no solution.
const std::vector<std::string> kMarks{"A1", "A2", "A3", "B1"};

class ScheduleCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps suites running at the same time apart.
    dir_ = fs::temp_directory_path() / ("vzdia-schedule-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const std::string path = Path("office.dia");
    ASSERT_EQ(Run({"new", "--from", ExamplePath("office-floor.json"), "-o", path}).status, kExitOk);
    // Area B keeps its zone without a solution.
    ASSERT_EQ(Run({"optimize", path, "--area", "A", "-o", path}).status, kExitOk);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static test::TRunResult Run(std::vector<std::string> args) {
    args.push_back("--program-dir");
    args.push_back(ProgramDir());
    return RunTool(args);
  }
  static std::string Path(const std::string& name) { return (dir_ / name).string(); }

  static fs::path dir_;
};

fs::path ScheduleCommandTest::dir_;

TEST_F(ScheduleCommandTest, TextAndCsvListEveryZoneWithTheUsersSeparators) {
  // The decimal mark is the chosen language's: "." in English, "," in German.
  for (const char* language : {"EN-US", "DE-DE"}) {
    SCOPED_TRACE(language);
    const bool english = std::string(language) == "EN-US";
    // The decimal mark expected in numbers of this language.
    const char* separator = english ? "." : ",";
    // Without -o the schedule goes to standard output; --lang and --si come before the command.
    const auto text = Run({"--lang", language, "--si", "schedule", Path("office.dia")});
    ASSERT_EQ(text.status, kExitOk) << text.err;
    const std::vector<std::string> printed = Lines(text.out);
    // At least three lines before the zone rows, and one line for each zone.
    ASSERT_GE(printed.size(), 3u + kMarks.size());
    if (english) EXPECT_EQ(printed[0], "Deck Schedule");

    // Each language writes its own CSV, schedule.csv and schedule-de.csv.
    const std::string csvPath =
        Path(std::string("schedule") + (*separator == ',' ? "-de" : "") + ".csv");
    const auto written =
        Run({"--lang", language, "--si", "schedule", Path("office.dia"), "-o", csvPath});
    ASSERT_EQ(written.status, kExitOk) << written.err;
    const std::vector<std::string> csv = Lines(ReadBytes(csvPath));
    // The CSV has only the header and one row per zone, with no title line.
    ASSERT_EQ(csv.size(), 1 + kMarks.size()) << ReadBytes(csvPath);
    // Where "," is the decimal mark, the CSV separates fields with ";".
    const char fieldSeparator = *separator == ',' ? ';' : ',';
    const std::vector<std::string> header = Split(csv[0], fieldSeparator);
    ASSERT_EQ(header.size(), kColumns) << csv[0];
    if (english) EXPECT_EQ(header[kShear], "Design shear Q [N/mm]");
    EXPECT_NE(header[kShear].find("[N/mm]"), std::string::npos) << header[kShear];
    for (std::size_t z = 0; z < kMarks.size(); ++z) {
      SCOPED_TRACE(kMarks[z]);
      const std::vector<std::string> fields = Split(csv[z + 1], fieldSeparator);
      ASSERT_EQ(fields.size(), kColumns) << csv[z + 1];
      EXPECT_EQ(fields[kMark], kMarks[z]);
      // Shear in N/mm with one decimal and the user's decimal mark.
      EXPECT_TRUE(
          std::regex_match(fields[kShear], std::regex(std::string("\\d+[") + separator + "]\\d")))
          << fields[kShear];
      const std::string row = RowOf(printed, kMarks[z]);
      ASSERT_FALSE(row.empty()) << text.out;
      // An unsolved zone shows "no solution" as its gauge and leaves its frame and strength empty;
      // the printed row shows the same words.
      if (kMarks[z] == "B1") {
        if (english) EXPECT_EQ(fields[kGauge], "no solution");
        EXPECT_TRUE(fields[kFrame].empty() && fields[kStrength].empty()) << csv[z + 1];
        EXPECT_NE(row.find(fields[kGauge]), std::string::npos) << row;
        continue;
      }
      // The printed table has the file's fields, column by column.
      std::vector<std::string> expected = fields;
      // Cells drops empty pieces, so a solved row must have no empty field to match the CSV column
      // for column.
      EXPECT_EQ(Cells(row), expected) << row;
      EXPECT_NE(fields[kSidelap].find(" @ "), std::string::npos) << fields[kSidelap];
      EXPECT_NE(fields[kFrame].find(", "), std::string::npos) << fields[kFrame];
    }
  }
}

TEST_F(ScheduleCommandTest, XlsxHoldsTheNumbersAsNumbers) {
  // The XLSX file is checked by its sheet XML and its shared strings.
  const std::string path = Path("schedule.xlsx");
  const auto run = Run({"--imperial", "schedule", Path("office.dia"), "-o", path});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // unzip -p writes one member of the archive to standard output.
  const std::string sheet = Command("unzip -p '" + path + "' xl/worksheets/sheet1.xml");
  const std::string strings = Command("unzip -p '" + path + "' xl/sharedStrings.xml");
  ASSERT_FALSE(sheet.empty());
  // The text output's design shear of A1 is a number cell (no shared string) of column G.
  const std::string row =
      RowOf(Lines(Run({"--imperial", "schedule", Path("office.dia")}).out), "A1");
  const std::vector<std::string> cells = Cells(row);
  ASSERT_EQ(cells.size(), kColumns) << row;
  // Column G is the seventh, kShear; row 2 is the first row after the header. A cell with a value
  // and no t attribute is a number; the s attribute for a style is optional.
  const std::regex numberCell("<c r=\"G2\"(?: s=\"\\d+\")?><v>" + cells[kShear] + "</v></c>");
  EXPECT_TRUE(std::regex_search(sheet, numberCell)) << sheet;
  const std::regex strengthCell("<c r=\"H2\"(?: s=\"\\d+\")?><v>" + cells[kStrength] + "</v></c>");
  EXPECT_TRUE(std::regex_search(sheet, strengthCell)) << sheet;
  // The mark and the configuration are strings.
  EXPECT_TRUE(std::regex_search(sheet, std::regex("<c r=\"A2\"[^>]* t=\"s\"")));
  EXPECT_NE(strings.find(cells[kFrame]), std::string::npos) << strings;
  // B1's "no solution" is stored as a shared string too.
  EXPECT_NE(strings.find("no solution"), std::string::npos) << strings;
}

TEST_F(ScheduleCommandTest, PdfAndShortReportShowTheRowsOfTheSchedule) {
  // The CSV gives the expected cells for both PDFs.
  const auto csvRun = Run({"--imperial", "schedule", Path("office.dia"), "-o", Path("rows.csv")});
  ASSERT_EQ(csvRun.status, kExitOk) << csvRun.err;
  const std::vector<std::string> csv = Lines(ReadBytes(Path("rows.csv")));
  ASSERT_EQ(csv.size(), 1 + kMarks.size());
  const auto pdf = Run({"--imperial", "schedule", Path("office.dia"), "-o", Path("schedule.pdf")});
  ASSERT_EQ(pdf.status, kExitOk) << pdf.err;
  const auto report =
      Run({"--imperial", "report", Path("office.dia"), "--short", "-o", Path("short.pdf")});
  ASSERT_EQ(report.status, kExitOk) << report.err;
  for (const char* file : {"schedule.pdf", "short.pdf"}) {
    SCOPED_TRACE(file);
    // "-" sends the text to standard output; pdftotext's messages are discarded.
    const std::string text =
        Command("pdftotext -layout -enc UTF-8 '" + Path(file) + "' - 2>/dev/null");
    // The search starts at the schedule's heading, so lines before it that also begin with a mark
    // are not taken as rows.
    const std::size_t heading = text.find("Deck Schedule\n");
    ASSERT_NE(heading, std::string::npos) << text;
    const std::vector<std::string> lines = Lines(text.substr(heading));
    for (std::size_t z = 0; z < kMarks.size(); ++z) {
      SCOPED_TRACE(kMarks[z]);
      const std::vector<std::string> fields = Split(csv[z + 1], ',');
      ASSERT_EQ(fields.size(), kColumns);
      const std::string row = RowOf(lines, kMarks[z]);
      ASSERT_FALSE(row.empty()) << text;
      const std::vector<std::string> cells = Cells(row);
      // The short cells stand on the row's middle line, whatever wraps around them: the mark,
      // the gauge (or "no solution") and the numbers, in the file's order.
      std::vector<std::string> shortCells;
      // The mark and the gauge, then every non-empty field from the shear column on.
      for (std::size_t c : {kMark, kGauge}) shortCells.push_back(fields[c]);
      for (std::size_t c = kShear; c < kColumns; ++c) {
        if (!fields[c].empty()) shortCells.push_back(fields[c]);
      }
      // at is not reset between cells, so the cells must appear in the row in this order.
      std::size_t at = 0;
      for (const std::string& cell : shortCells) {
        while (at < cells.size() && cells[at] != cell) ++at;
        EXPECT_LT(at, cells.size()) << "'" << cell << "' in " << row;
      }
    }
  }
}

TEST_F(ScheduleCommandTest, AnUnwritableFileOrAnUnknownTypeLeavesNothing) {
  // A folder that does not exist; the command must not create it.
  const fs::path missing = dir_ / "missing";
  for (const char* name : {"s.csv", "s.xlsx", "s.pdf"}) {
    SCOPED_TRACE(name);
    const auto run = Run({"schedule", Path("office.dia"), "-o", (missing / name).string()});
    EXPECT_EQ(run.status, kExitFailure);
    EXPECT_FALSE(run.err.empty());
    EXPECT_FALSE(fs::exists(missing));
  }
  // A file in a folder that cannot be written, where the temporary file cannot be made either.
  const fs::path locked = dir_ / "locked";
  fs::create_directories(locked);
  // Read and search only, so no file can be made in the folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Where the folder is still writable (for example when run as root), this part is skipped.
  if (::access(locked.c_str(), W_OK) != 0) {
    for (const char* name : {"s.csv", "s.xlsx", "s.pdf"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Run({"schedule", Path("office.dia"), "-o", (locked / name).string()}).status,
                kExitFailure);
    }
    // Not even a temporary file may be left.
    EXPECT_TRUE(fs::is_empty(locked));
  }
  // Restores write permission so the suite's cleanup can remove the folder.
  fs::permissions(locked, fs::perms::owner_all);
  // An ending of no known format fails before any file is written.
  const auto unknown = Run({"schedule", Path("office.dia"), "-o", Path("s.txt")});
  EXPECT_EQ(unknown.status, kExitFailure);
  EXPECT_FALSE(fs::exists(Path("s.txt")));
}

}  // namespace
}  // namespace vzdia::cli
