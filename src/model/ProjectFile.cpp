/*
 * Opens and saves project files as chains of steps. Opening goes from a path to its bytes, then to
 * a parsed document, then to a project. A document of another type comes back with only
 * DocumentType filled in. Otherwise a new project gets the CAD reader on its deck and then loads
 * from the PD element. Saving runs the other way: project to document, document to bytes, and the
 * bytes to an atomic file write.
 */
#include "model/ProjectFile.h"

#include "model/AtomicFile.h"
#include "model/BxSDFDocument.h"
#include "model/ModelIO.h"

namespace vzdia {

TOpenedProject OpenProjectFromDocument(const TBxSDFDocument& document,
                                       const IProductCatalog& catalog,
                                       const ICadReader* cadReader) {
  TOpenedProject opened;
  opened.DocumentType = document.DocumentType;
  // Project stays empty in this case, so a caller tells a foreign document from a project by
  // checking Project and reading DocumentType.
  if (document.DocumentType != kProjectDocumentType) return opened;
  auto project = std::make_unique<TDiaProject>();
  // The reader is set before loading, so it is already in place while the deck's data is read.
  project->Deck().SetCadReader(cadReader);
  // If PD is missing or loading throws, the exception leaves this function and the unique_ptr
  // destroys the half-built project, so no partial project is ever returned.
  project->LoadFromElement(RequireElement(document, "PD"), catalog);
  opened.Project = std::move(project);
  return opened;
}

TOpenedProject OpenProjectFromBytes(std::span<const std::uint8_t> bytes,
                                    const IProductCatalog& catalog, const ICadReader* cadReader) {
  TBxSDFDocument document;
  document.LoadFromBytes(bytes);
  return OpenProjectFromDocument(document, catalog, cadReader);
}

TOpenedProject OpenProject(const std::filesystem::path& fileName, const IProductCatalog& catalog,
                           const ICadReader* cadReader) {
  // The whole file is read into memory before any parsing starts.
  return OpenProjectFromBytes(ReadWholeFile(fileName), catalog, cadReader);
}

std::unique_ptr<TBxSDFDocument> CreateProjectDocument(const TDiaProject& project) {
  auto document = std::make_unique<TBxSDFDocument>();
  document->DocumentType = kProjectDocumentType;
  document->DocumentVersion = kProjectDocumentVersion;
  project.SaveToElement(document->AddElement("PD"));
  return document;
}

std::vector<std::uint8_t> SaveProjectToBytes(const TDiaProject& project) {
  return CreateProjectDocument(project)->SaveToBytes();
}

void SaveProject(const TDiaProject& project, const std::filesystem::path& fileName) {
  WriteFileAtomically(fileName, SaveProjectToBytes(project));
}

}  // namespace vzdia
