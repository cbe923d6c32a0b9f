/*
 * Carries a project file through three steps: read the document, choose a catalog, build the
 * project. Read and Open are separate so a damaged file fails before any database is connected,
 * and the document waits in document_ between the two calls. The remaining functions are helpers
 * the commands share: choosing areas and zones by their command-line text, and printing aligned
 * text tables. Each step returns a Command.h exit status and reports its failure on err.
 */
#include "cli/ProjectSession.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/EnumerationTexts.h"
#include "cli/Command.h"
#include "cli/FileCommandSupport.h"
#include "data/SysConfig.h"
#include "model/BxSDFDocument.h"
#include "model/CadImage.h"
#include "model/ProjectFile.h"
#include "model/StubCatalog.h"

namespace vzdia::cli {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é" (0xC3 0xA9) counts as
// one character.
std::size_t DisplayWidth(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void TProjectSession::RegisterProgramDir(CLI::App& subcommand) {
  subcommand.add_option("--program-dir", programDir_,
                        "Program folder with db/Data.db (default: the folder of vzdia)");
}

std::string TProjectSession::ProgramDir() const {
  return programDir_.empty() ? AppDir() : programDir_;
}

int TProjectSession::Connect(std::ostream& err) {
  try {
    database_ = std::make_unique<TDataModMain>(true);
    database_->Connect(std::filesystem::path(ProgramDir()));
  } catch (const std::exception& e) {
    // Resetting here keeps Database() null after a failed connect; data_ is made only after a
    // successful one, so Connected() stays false.
    database_.reset();
    err << "Product Database Connection Error: " << e.what() << '\n';
    return kExitFailure;
  }
  data_ = std::make_unique<TDataModDesignData>(*database_);
  return kExitOk;
}

void TProjectSession::UseStubCatalog() {
  stubCatalog_ = std::make_unique<TStubProductCatalog>();
}

TProjectSession::TProjectSession() = default;
TProjectSession::~TProjectSession() = default;

int TProjectSession::Read(const std::string& path, std::ostream& err) {
  // path_ is kept for Open's messages, and the old document is dropped so a failed Read leaves
  // nothing for Open to build.
  path_ = path;
  document_.reset();
  const auto bytes = ReadInputFile(path, err);
  if (!bytes) return kExitFailure;
  auto document = std::make_unique<TBxSDFDocument>();
  try {
    document->LoadFromBytes(*bytes);
  } catch (const Exception& error) {
    ReportFileError(path, error, err);
    return kExitBadDocument;
  }
  if (document->DocumentType != kProjectDocumentType) {
    err << path << ": not a project file (document type \"" << document->DocumentType
        << "\", expected \"" << kProjectDocumentType << "\")\n";
    return kExitBadDocument;
  }
  document_ = std::move(document);
  return kExitOk;
}

int TProjectSession::Open(std::ostream& err) {
  const IProductCatalog* catalog = catalog_;
  // catalog_ (set by OpenProjectFile) comes first, then the stub catalog, then the connected
  // database.
  if (catalog == nullptr) catalog = stubCatalog_ ? stubCatalog_.get() : database_.get();
  if (catalog == nullptr || document_ == nullptr) {
    err << path_ << ": no product database to resolve the catalog IDs\n";
    return kExitFailure;
  }
  try {
    project_ = OpenProjectFromDocument(*document_, *catalog, drawingReader_).Project;
  } catch (const Exception& error) {
    ReportFileError(path_, error, err);
    return kExitBadDocument;
  }
  // The document is released once the project is made, so a second Open needs a new Read.
  document_.reset();
  return kExitOk;
}

int TProjectSession::Open(const std::string& path, std::ostream& err) {
  if (const int status = Read(path, err); status != kExitOk) return status;
  return Open(err);
}

int TProjectSession::Save(const std::string& path, std::ostream& err) {
  // Needs a project, since project_ is dereferenced.
  return SaveProjectFile(*project_, path, err);
}

int OpenProjectFile(const std::string& path, const IProductCatalog& catalog,
                    std::unique_ptr<TDiaProject>& project, std::ostream& err) {
  TProjectSession session;
  if (const int status = session.Read(path, err); status != kExitOk) return status;
  // Friend access sets the caller's catalog, so this session makes neither a database connection
  // nor a stub.
  session.catalog_ = &catalog;
  if (const int status = session.Open(err); status != kExitOk) return status;
  project = std::move(session.project_);
  return kExitOk;
}

int SaveProjectFile(const TDiaProject& project, const std::string& path, std::ostream& err) {
  try {
    SaveProject(project, std::filesystem::path(path));
    return kExitOk;
  } catch (const std::exception& e) {
    err << path << ": " << e.what() << '\n';
    return kExitFailure;
  }
}

int ParseAreaIndex(const std::string& text, const TDiaProject& project, std::ostream& err) {
  const int count = project.Deck().AreaCount();
  int index = -1;
  // Letters are case-insensitive and digits count from 1: "c" and "3" both give 2. Any text longer
  // than one character stays -1 and is rejected below.
  if (text.size() == 1 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    index = std::toupper(static_cast<unsigned char>(text[0])) - 'A';
  } else if (text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0]))) {
    index = text[0] - '1';
  }
  if (index < 0 || index >= count) {
    err << "no area \"" << text << "\": the project has areas A";
    if (count > 1) err << " to " << AreaLetter(count - 1);
    err << '\n';
    return -1;
  }
  return index;
}

int ParseZoneIndex(int number, const TArea& area, std::ostream& err) {
  if (number < 1 || number > area.ZoneCount()) {
    err << "no zone " << number << ": the area has zones 1 to " << area.ZoneCount() << '\n';
    return -1;
  }
  return number - 1;
}

TZone* SelectZone(TDiaProject& project, const std::string& areaText, int zoneNumber,
                  std::ostream& err) {
  const int area = ParseAreaIndex(areaText, project, err);
  if (area < 0) return nullptr;
  const int zone = ParseZoneIndex(zoneNumber, project.Deck().Areas(area), err);
  if (zone < 0) return nullptr;
  // The pointer refers into the project's deck and is valid only while the project lives.
  return &project.Deck().Areas(area).Zones(zone);
}

void AddZoneOptions(CLI::App& subcommand, std::string& area, int& zone) {
  subcommand.add_option("--area", area, "Area (A to E)")->required();
  subcommand.add_option("--zone", zone, "Zone number (1 to 5)")->required();
}

void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length: widths grows to the longest row, and each column takes the width
    // of its widest cell.
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      line += rows[r][c];
      // Each cell but a row's last is padded to its column width plus two blanks. For example,
      // header {"Zone","Cost"} and row {"1","12.50"} give widths 4 and 5, so "1" is followed by 5
      // blanks.
      if (c + 1 < rows[r].size())
        line += std::string(widths[c] - DisplayWidth(rows[r][c]) + 2, ' ');
    }
    // Trims the blanks left by empty trailing cells. A line of only blanks becomes empty, because
    // npos + 1 wraps to 0.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
    if (r == 0 && rows.size() > 1) {
      std::size_t total = 0;
      for (std::size_t c = 0; c < widths.size(); ++c)
        total += widths[c] + (c + 1 < widths.size() ? 2 : 0);
      out << std::string(total, '-') << '\n';
    }
  }
}

}  // namespace vzdia::cli
