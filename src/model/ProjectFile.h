#pragma once

// The project file (*.dia): an SDF document of type "VZDIA2", version "1.0.0", whose root
// element holds one child PD with the project.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/DiaProject.h"

namespace vzdia {

class TBxSDFDocument;
class IProductCatalog;
class ICadReader;

inline constexpr const char* kProjectDocumentType = "VZDIA2";
inline constexpr const char* kProjectDocumentVersion = "1.0.0";
// Message key of a file that is an SDF document of another type.
inline constexpr const char* kMsgOpenProjErrorType = "G_Msg_OpenProjErrorType";

struct TOpenedProject {
  // None when the file is an SDF document of another type (DocumentType says which).
  std::unique_ptr<TDiaProject> Project;
  std::string DocumentType;
};

// Opens a project file. Catalog IDs are resolved against the catalog; a CAD reader, when
// given, turns the CAD background into an image. Damaged files raise the container's errors
// (EUnsupportedFormatError, EUnsupportedVersionError, EReadError), files the model cannot
// take EProjectFileError; a partly loaded project is discarded. The document version is not
// examined.
TOpenedProject OpenProject(const std::filesystem::path& fileName, const IProductCatalog& catalog,
                           const ICadReader* cadReader = nullptr);
TOpenedProject OpenProjectFromBytes(std::span<const std::uint8_t> bytes,
                                    const IProductCatalog& catalog,
                                    const ICadReader* cadReader = nullptr);
TOpenedProject OpenProjectFromDocument(const TBxSDFDocument& document,
                                       const IProductCatalog& catalog,
                                       const ICadReader* cadReader = nullptr);

// The project as a project file document.
std::unique_ptr<TBxSDFDocument> CreateProjectDocument(const TDiaProject& project);
std::vector<std::uint8_t> SaveProjectToBytes(const TDiaProject& project);
// Writes the whole file to a temporary file next to the target and renames it over the target
// only when every byte was written; a failed save leaves the previous file as it was.
void SaveProject(const TDiaProject& project, const std::filesystem::path& fileName);

}  // namespace vzdia
