/*
 * Checks that WithFileExtension adds a dialog's extension unless the chosen name already ends in
 * it, with case ignored, and that HasFileExtension accepts each name written this way. Each row
 * pairs a chosen path and an extension with the expected result. The loop then passes every
 * written path back to HasFileExtension, so both functions must agree on what an extension is: the
 * text after the last dot of the final path segment, where either a slash or a backslash ends a
 * segment.
 */
#include <gtest/gtest.h>

#include "app/FileNames.h"

namespace vzdia {
namespace {

TEST(FileNames, EachDialogAddsItsOwnExtensionWhenTheNameHasAnother) {
  const struct {
    const char* chosen;
    const char* extension;
    const char* written;
  } cases[] = {
      // Save Project
      {"/jobs/roof", "dia", "/jobs/roof.dia"},
      {"/jobs/roof.dia", "dia", "/jobs/roof.dia"},
      {"/jobs/roof.DIA", "dia", "/jobs/roof.DIA"},
      {"/jobs/roof.pdf", "dia", "/jobs/roof.pdf.dia"},
      {"/jobs/roof.csv", "dia", "/jobs/roof.csv.dia"},
      {"/jobs/roof.xlsx", "dia", "/jobs/roof.xlsx.dia"},
      {"/jobs/roof.diagram", "dia", "/jobs/roof.diagram.dia"},
      {"/jobs/roofdia", "dia", "/jobs/roofdia.dia"},
      // Export PDF
      {"/jobs/report", "pdf", "/jobs/report.pdf"},
      {"/jobs/report.dia", "pdf", "/jobs/report.dia.pdf"},
      {"/jobs/report.Pdf", "pdf", "/jobs/report.Pdf"},
      {"/jobs/report.", "pdf", "/jobs/report.pdf"},
      // Table and bill of materials exports
      {"/jobs/table.csv", "xlsx", "/jobs/table.csv.xlsx"},
      {"/jobs/table.xlsx", "csv", "/jobs/table.xlsx.csv"},
      {"/jobs/table.csv", "csv", "/jobs/table.csv"},
      // A dot in a folder's name is no extension; both separators count.
      {"/jobs/v1.pdf/roof", "dia", "/jobs/v1.pdf/roof.dia"},
      {"/jobs/v1.dia/roof", "dia", "/jobs/v1.dia/roof.dia"},
      {"C:\\jobs\\v1.dia\\roof", "dia", "C:\\jobs\\v1.dia\\roof.dia"},
      {"roof.dia.pdf", "dia", "roof.dia.pdf.dia"},
      // A cancelled dialog.
      {"", "dia", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithFileExtension(c.chosen, c.extension), c.written)
        << c.chosen << " + " << c.extension;
    // An empty chosen name is a cancelled dialog and stays empty, so c.chosen[0] == 0 skips the
    // round-trip check for that row only.
    EXPECT_TRUE(c.chosen[0] == 0 || HasFileExtension(c.written, c.extension)) << c.written;
  }
}

TEST(FileNames, HasFileExtensionComparesTheWholeExtension) {
  EXPECT_TRUE(HasFileExtension("/jobs/roof.dia", "dia"));
  EXPECT_TRUE(HasFileExtension("/jobs/roof.DiA", "dia"));
  // The extension must follow a dot and match in full: a name that only ends in the letters, or a
  // longer extension that ends in them, does not count.
  EXPECT_FALSE(HasFileExtension("/jobs/roofdia", "dia"));
  EXPECT_FALSE(HasFileExtension("/jobs/roof.xdia", "dia"));
  EXPECT_FALSE(HasFileExtension("/jobs.dia/roof", "dia"));
  // An empty extension never matches, even on a name that has one.
  EXPECT_FALSE(HasFileExtension("/jobs/roof.dia", ""));
}

}  // namespace
}  // namespace vzdia
