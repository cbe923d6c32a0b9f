#pragma once

// The SDF document: the root element behind a header of signature "SDF" 03 06, container
// version 1 (uint16), DocumentType and DocumentVersion (short strings). The document does not
// judge its type or version; its user does.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/BxSDFElement.h"

namespace vzdia {

class TBxSDFDocument : public TBxSDFElement {
 public:
  static constexpr std::uint16_t kContainerVersion = 1;

  TBxSDFDocument() = default;

  std::string DocumentType;
  std::string DocumentVersion;

  // Raises EUnsupportedFormatError ("Unsupported file format") for a wrong signature and
  // EUnsupportedVersionError ("Unsupported SDF version") for another container version, both
  // before the document is changed; EReadError for damaged data.
  void LoadFromStream(TBxSDFReader& reader) override;
  void SaveToStream(TBxSDFWriter& writer) const override;

  void LoadFromBytes(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> SaveToBytes() const;
  // Writes a temporary file next to the target and renames it over the target only when every
  // byte was written; on a failure the previous file is left as it was (EWriteError).
  void SaveToFile(const std::filesystem::path& fileName) const;
};

}  // namespace vzdia
