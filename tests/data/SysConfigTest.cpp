/*
 * Tests the program's path helpers and its count of running copies. AppDir and the paths built
 * from it come first, then ProgramFolders choosing between a single program folder and the
 * packaged lib/share layout. FindLocalizedFile's fallback from locale to language to English is
 * checked next. Last, TRunningInstance counts live copies of one installation through lock files
 * in a runtime folder. Every file these tests create lives in a temporary folder that is removed
 * afterwards.
 */
#include "data/SysConfig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "data/LocalizationManager.h"
#include "LocaleFixture.h"
#include "TestTempDir.h"

namespace vzdia {
namespace {

// AppDir ends in '/', and the test executable itself lies there. The database and doc paths are
// plain concatenations onto it.
TEST(SysConfig, ProgramFilesLieBelowTheExecutableFolder) {
  std::string app = AppDir();
  ASSERT_FALSE(app.empty());
  EXPECT_EQ(app.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(app + "data_tests"));
  EXPECT_EQ(LocaleDBFile(), app + "db/Locale.db");
  EXPECT_EQ(DataDBFile(), app + "db/Data.db");
  EXPECT_EQ(DocDir(), app + "doc/");
  EXPECT_EQ(TempDir().back(), '/');
}

// The two layouts: one program folder, and the installed package (lib/vzdia beside share/vzdia).
TEST(SysConfig, ProgramFoldersOfTheProgramFolderAndOfThePackageLayout) {
  // Each case gets its own subtree under one temporary root, so the layouts cannot see each
  // other's files.
  test::TTempDir dir;
  const std::filesystem::path root = dir.Path();
  dir.Write("flat/bin/db/Data.db", "");
  dir.Write("usr/lib/vzdia/vzdia", "");
  dir.Write("usr/share/vzdia/db/Data.db", "");
  dir.Write("nodata/lib/vzdia/vzdia", "");
  dir.Write("other/lib/tool/vzdia", "");
  dir.Write("other/share/tool/db/Data.db", "");
  // An updated copy of the package's layout in a program folder of its own: db/ beside it wins.
  dir.Write("both/lib/vzdia/db/Data.db", "");
  dir.Write("both/share/vzdia/db/Data.db", "");
  struct Case {
    std::string programs;
    std::string data;
    bool packaged;
  };
  // In these cases Packaged is true only for lib/vzdia with share/vzdia/db/Data.db beside it and
  // no db folder of its own. A missing share folder, a folder name other than vzdia, or a local db
  // all give the flat layout. A trailing slash and ".." give the same result as the plain path.
  for (const Case& c :
       {Case{"flat/bin", "flat/bin", false}, Case{"usr/lib/vzdia", "usr/share/vzdia", true},
        Case{"usr/lib/vzdia/", "usr/share/vzdia", true},
        Case{"usr/lib/../lib/vzdia", "usr/share/vzdia", true},
        Case{"nodata/lib/vzdia", "nodata/lib/vzdia", false},
        Case{"other/lib/tool", "other/lib/tool", false},
        Case{"both/lib/vzdia", "both/lib/vzdia", false}}) {
    const TProgramFolders folders = ProgramFolders(root / c.programs);
    const std::filesystem::path programs = (root / c.programs).lexically_normal();
    // lexically_normal keeps a trailing slash as an empty file name, so "usr/lib/vzdia/" has no
    // filename and its parent_path "usr/lib/vzdia" is expected.
    const std::filesystem::path expectedPrograms =
        programs.has_filename() ? programs : programs.parent_path();
    EXPECT_EQ(folders.Programs, expectedPrograms) << c.programs;
    EXPECT_EQ(folders.Data, root / c.data) << c.programs;
    EXPECT_EQ(folders.Packaged, c.packaged) << c.programs;
    // The DWG converter stays with the programs (it is platform-specific); the rest is data.
    EXPECT_EQ(folders.Cad, expectedPrograms / "cad") << c.programs;
    EXPECT_EQ(folders.Db(), root / c.data / "db") << c.programs;
    EXPECT_EQ(folders.Doc(), root / c.data / "doc") << c.programs;
    EXPECT_EQ(folders.Resources(), root / c.data / "resources") << c.programs;
  }
}

// The wrong-extension and French files are never chosen. An exact locale file beats any other file
// for the same language, such as DE-AT, which in turn beats the English one. With nothing present
// the result is empty.
TEST(SysConfig, FindLocalizedFileTriesLocaleThenLanguageThenEnglish) {
  test::TTempDir dir;
  std::string folder = dir.Path().string() + "/";
  auto find = [&] { return FindLocalizedFile(folder, "help_dia_V2", ".pdf", "DE-CH", "DE"); };

  EXPECT_EQ(find(), "");
  dir.Write("help_dia_V2_EN.pdf", "en");
  dir.Write("help_dia_V2_FR.pdf", "fr");
  dir.Write("help_dia_V2_DE.txt", "wrong extension");
  EXPECT_EQ(find(), folder + "help_dia_V2_EN.pdf");
  dir.Write("help_dia_V2_DE-AT.pdf", "at");
  EXPECT_EQ(find(), folder + "help_dia_V2_DE-AT.pdf");
  dir.Write("help_dia_V2_DE-CH.pdf", "ch");
  EXPECT_EQ(find(), folder + "help_dia_V2_DE-CH.pdf");
}

// This overload takes the locale from the manager: DE-CH falls back to the plain language file,
// and EN-GB to the English one.
TEST(SysConfig, FindLocalizedFileFollowsTheCurrentLocale) {
  test::TLocaleFixture db;
  TLocalizationManager loc;
  loc.Open(db.Path(), test::TLocaleFixture::kKey);
  loc.SetLocale("DE", "CH");
  test::TTempDir dir;
  std::string folder = dir.Path().string() + "/";
  dir.Write("Safety_DE.pdf", "");
  dir.Write("Safety_EN.pdf", "");
  EXPECT_EQ(FindLocalizedFile(loc, folder, "Safety", ".pdf"), folder + "Safety_DE.pdf");
  loc.SetLocale("EN", "GB");
  EXPECT_EQ(FindLocalizedFile(loc, folder, "Safety", ".pdf"), folder + "Safety_EN.pdf");
}

class RunningInstanceTest : public ::testing::Test {
 protected:
  test::TTempDir runtime_;
  // base_ is initialized from runtime_, which works because runtime_ is declared first and so is
  // constructed first.
  std::string base_ = runtime_.Path().string();
};

// Copies count per installation folder within the same base: "/opt/b/" sees only itself.
// Destroying a copy lowers the others' count. Once the instance set as current is destroyed,
// InstanceCount answers -1.
TEST_F(RunningInstanceTest, CountsTheCopiesOfOneInstallation) {
  auto first = std::make_unique<TRunningInstance>("/opt/a/", base_);
  EXPECT_EQ(first->Count(), 1);
  {
    TRunningInstance second("/opt/a/", base_);
    TRunningInstance otherInstallation("/opt/b/", base_);
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(second.Count(), 2);
    EXPECT_EQ(otherInstallation.Count(), 1);
  }
  EXPECT_EQ(first->Count(), 1);

  SetCurrentInstance(first.get());
  EXPECT_EQ(InstanceCount(), 1);
  first.reset();
  EXPECT_EQ(InstanceCount(), -1);
}

// The leftover lock file holds no lock, so Count removes it and does not count it. The child is
// counted while it lives and drops out once it is killed.
TEST_F(RunningInstanceTest, CopiesThatDiedAreNotCounted) {
  TRunningInstance self("/opt/a/", base_);
  // A file left by a copy that ended without unregistering holds no lock.
  std::string leftover = self.InstanceFolder() + "instance-XXXXXX-99999.lock";
  std::ofstream(leftover) << "";

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The pipe makes the parent wait until the child has registered; without it, Count could run
  // before the child's file exists.
  pid_t child = fork();
  if (child == 0) {
    TRunningInstance copy("/opt/a/", base_);
    char byte = 1;
    // _exit ends the child without running the exit handlers and static destructors it copied from
    // the test process.
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    pause();  // killed below, never unregisters
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(self.Count(), 2);
  EXPECT_FALSE(std::filesystem::exists(leftover));

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(self.Count(), 1);
  close(ready[0]);
  close(ready[1]);
}

// The runtime base is a regular file, so no instance folder can be made below it and the
// constructor throws EOSError.
TEST_F(RunningInstanceTest, UnwritableRuntimeFolderRaisesOSError) {
  runtime_.Write("file", "not a folder");
  EXPECT_THROW(TRunningInstance("/opt/a/", base_ + "/file"), EOSError);
}

}  // namespace
}  // namespace vzdia
