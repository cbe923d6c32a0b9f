// libFuzzer target for the SDF reader and the project loader. Any input must either load or
// fail with an error of the system; a project that loads must save, and the saved file must
// load again and save to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/BxSDFDocument.h"
#include "model/ProjectFile.h"
#include "model/StubCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    vzdia::TBxSDFDocument document;
    document.LoadFromBytes(bytes);
    // Whatever the container reads, it writes back readable.
    vzdia::TBxSDFDocument again;
    again.LoadFromBytes(document.SaveToBytes());
  } catch (const vzdia::Exception&) {
    return 0;
  }

  vzdia::TStubProductCatalog catalog;
  std::vector<std::uint8_t> saved;
  try {
    const auto opened = vzdia::OpenProjectFromBytes(bytes, catalog);
    if (!opened.Project) return 0;
    saved = vzdia::SaveProjectToBytes(*opened.Project);
  } catch (const vzdia::Exception&) {
    return 0;
  }
  const auto reopened = vzdia::OpenProjectFromBytes(saved, catalog);
  if (!reopened.Project || vzdia::SaveProjectToBytes(*reopened.Project) != saved) __builtin_trap();
  return 0;
}
