// The exit-status policy of the tool, as tables: 1 for a usage error and for a file or
// database that cannot be opened, read or written, 2 for a damaged file or a file that is no
// project, 3 for an engine error.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "TestTempDir.h"
#include "cli/Command.h"

namespace vzdia::cli {
namespace {

namespace fs = std::filesystem;
using test::ProgramDir;
using test::RunTool;

// For example, ModelData("other-type.dia") gives the test data folder followed by
// "/model/other-type.dia".
std::string ModelData(const std::string& name) {
  return std::string(VZDIA_TEST_DATA_DIR) + "/model/" + name;
}

// A command line with FILE, OUT and DIR standing for the project file, the output and the
// program folder.
struct TCommandLine {
  std::vector<std::string> args;
  bool writes = false;  // has an output to write
};

// Every command except "info" also takes "--program-dir", and the six with writes set all take an
// output path through OUT.
const TCommandLine kCommands[] = {
    {{"info", "FILE"}},
    {{"show", "FILE", "--program-dir", "DIR"}},
    {{"export-json", "FILE", "-o", "OUT", "--program-dir", "DIR"}, true},
    {{"optimize", "FILE", "-o", "OUT", "--program-dir", "DIR"}, true},
    {{"solutions", "FILE", "--area", "A", "--zone", "1", "--program-dir", "DIR"}},
    {{"choose", "FILE", "--area", "A", "--zone", "1", "--best", "-o", "OUT", "--program-dir",
      "DIR"},
     true},
    {{"zone-table", "FILE", "--area", "A", "--zone", "1", "--program-dir", "DIR"}},
    {{"load-table", "FILE", "--area", "A", "--zone", "1", "--program-dir", "DIR"}},
    {{"deflection", "FILE", "--area", "A", "-o", "OUT", "--program-dir", "DIR"}, true},
    {{"resave", "FILE", "OUT", "--program-dir", "DIR"}, true},
    {{"report", "FILE", "--short", "-o", "OUT", "--program-dir", "DIR"}, true},
};

class ExitStatusTest : public ::testing::Test {
 protected:
  // One optimized project for the commands that need solutions.
  static void SetUpTestSuite() {
    // Created once for the whole suite and shared by all tests; TearDownTestSuite deletes it.
    dir_ = new vzdia::test::TTempDir;
    const std::string fresh = dir_->File("fresh.dia").string();
    // Makes a new project and then optimizes it. The other tests rely on Optimized() holding
    // solutions, so a failure here stops the setup.
    ASSERT_EQ(RunTool({"new", "-o", fresh, "--program-dir", ProgramDir()}).status, kExitOk);
    const auto run = RunTool({"optimize", fresh, "-o", Optimized(), "--program-dir", ProgramDir()});
    ASSERT_EQ(run.status, kExitOk) << run.err;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Optimized() { return dir_->File("optimized.dia").string(); }

  // Replaces placeholders and keeps every other argument, so {"resave", "FILE", "OUT", ...}
  // becomes {"resave", file, output, ...}.
  static test::TRunResult Run(const TCommandLine& line, const std::string& file,
                              const std::string& output, const std::string& programDir) {
    std::vector<std::string> args;
    for (const std::string& arg : line.args) {
      args.push_back(arg == "FILE"  ? file
                     : arg == "OUT" ? output
                     : arg == "DIR" ? programDir
                                    : arg);
    }
    return RunTool(args);
  }

  static vzdia::test::TTempDir* dir_;
};

vzdia::test::TTempDir* ExitStatusTest::dir_ = nullptr;

// Runs each command in the table against each broken input and expects the same status and message
// for all of them.
TEST_F(ExitStatusTest, EveryProjectCommandFailsTheSameWay) {
  struct TCase {
    const char* what;
    std::string file;
    int status;
    const char* message;
  };
  const TCase cases[] = {
      {"missing file", ModelData("no-such-file.dia"), kExitFailure, "no-such-file.dia"},
      {"damaged container", ModelData("malformed/truncated-middle.dia"), kExitBadDocument,
       "truncated-middle.dia: "},
      {"another document type", ModelData("other-type.dia"), kExitBadDocument,
       "not a project file"},
      {"damaged project", ModelData("malformed/six-zones.dia"), kExitBadDocument,
       "six-zones.dia: "},
  };
  // Never created, and checked after every run, so no command may write an output when its input
  // fails.
  const std::string out = dir_->File("never-written.dia").string();
  for (const TCommandLine& line : kCommands) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(line.args[0] + ", " + c.what);
      const auto run = Run(line, c.file, out, ProgramDir());
      EXPECT_EQ(run.status, c.status) << run.err;
      // The damaged-file messages end in ": ", so the file name must be followed by a reason.
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

TEST_F(ExitStatusTest, UnwritableOutputAndMissingDatabaseAreStatus1) {
  // The folder does not exist, so the output cannot be created.
  const std::string unwritable = dir_->File("no-such-folder/out.dia").string();
  for (const TCommandLine& line : kCommands) {
    SCOPED_TRACE(line.args[0]);
    if (line.writes) {
      // The input is the valid optimized project, so only the output can fail.
      const auto run = Run(line, Optimized(), unwritable, ProgramDir());
      EXPECT_EQ(run.status, kExitFailure) << run.err;
      EXPECT_NE(run.err.find("out.dia"), std::string::npos) << run.err;
    }
    // "info" has no "--program-dir" to point at a missing folder.
    if (line.args[0] == "info") continue;  // needs no database
    const auto run = Run(line, Optimized(), dir_->File("out.dia").string(), "/nonexistent");
    EXPECT_EQ(run.status, kExitFailure) << run.err;
    // "Product Database Connection Error", or resave's hint to use --stub-catalog.
    EXPECT_NE(run.err.find("atabase"), std::string::npos) << run.err;
  }
}

TEST_F(ExitStatusTest, EveryUsageErrorIsStatus1) {
  const std::string file = Optimized();
  // Each line has one fault: no arguments, an unknown command or option, a missing file or --area,
  // choose without -o, report with neither or both of --short and --long, a bad --cols value, an
  // unknown language, or area F.
  const std::vector<std::string> cases[] = {
      {},
      {"nosuch"},
      {"info"},
      {"calc", "--nosuch"},
      {"show", file, "--nosuch"},
      {"solutions", file, "--zone", "1"},
      {"choose", file, "--area", "A", "--zone", "1", "--best"},
      {"report", file, "-o", dir_->File("usage.pdf").string()},
      {"report", file, "--short", "--long", "-o", dir_->File("usage.pdf").string()},
      {"load-table", file, "--area", "A", "--zone", "1", "--cols", "width:1:2:1", "--program-dir",
       ProgramDir()},
      {"--lang", "XX", "show", file, "--program-dir", ProgramDir()},
      {"optimize", file, "--area", "F", "--program-dir", ProgramDir()},
  };
  for (const auto& args : cases) {
    std::string line;
    // Builds the command line as text for the trace message only.
    for (const std::string& arg : args) line += " " + arg;
    SCOPED_TRACE("vzdia" + line);
    const auto run = RunTool(args);
    EXPECT_EQ(run.status, kExitFailure) << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  // These two runs have no project yet succeed, so status 1 comes from the faults above and not
  // from a missing file.
  EXPECT_EQ(RunTool({"--help"}).status, kExitOk);
  EXPECT_EQ(RunTool({"--version"}).status, kExitOk);
}

TEST_F(ExitStatusTest, EngineErrorOfOptimizeIsStatus3AndSavesNothing) {
  // A support spacing of 0 makes the calculation divide by zero.
  auto description = nlohmann::json::parse(RunTool({"new", "--program-dir", ProgramDir()}).out);
  description["areas"][0]["supportSpacing"] = 0;
  const std::string broken = dir_->Write("broken.json", description.dump()).string();
  const std::string file = dir_->File("broken.dia").string();
  // "new --from" accepts the zero spacing, so the failure appears only when optimize runs.
  ASSERT_EQ(RunTool({"new", "--from", broken, "-o", file, "--program-dir", ProgramDir()}).status,
            kExitOk);
  const std::string out = dir_->File("broken-optimized.dia").string();
  const auto run = RunTool({"optimize", file, "-o", out, "--program-dir", ProgramDir()});
  EXPECT_EQ(run.status, kExitEngineError);
  // The message names the engine's exception so the cause can be seen from the command line.
  EXPECT_NE(run.err.find("optimize failed (EZeroDivide"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace vzdia::cli
