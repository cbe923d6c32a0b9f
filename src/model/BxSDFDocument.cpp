/*
 * Reads and writes a whole SDF document: a fixed signature and container version, the DocumentType
 * and DocumentVersion short strings, then the root element's body. Loading checks the header
 * before changing the document; saving writes the same fields in the same order, and the byte and
 * file helpers wrap both around an in-memory stream.
 */
#include "model/BxSDFDocument.h"

#include <algorithm>
#include <array>

#include "model/AtomicFile.h"

namespace vzdia {

namespace {

constexpr std::array<std::uint8_t, 5> kSignature{0x53, 0x44, 0x46, 0x03, 0x06};

}  // namespace

void TBxSDFDocument::LoadFromStream(TBxSDFReader& reader) {
  // A short stream leaves the missing signature bytes zero.
  std::array<std::uint8_t, 5> signature{};
  // Taking at most the bytes left means a stream shorter than the signature fails as a wrong
  // format rather than as an end of file.
  const auto available = reader.Take(std::min<std::size_t>(signature.size(), reader.Remaining()));
  std::copy(available.begin(), available.end(), signature.begin());
  if (signature != kSignature) throw EUnsupportedFormatError("Unsupported file format");
  if (reader.Read<std::uint16_t>() != kContainerVersion) {
    throw EUnsupportedVersionError("Unsupported SDF version");
  }
  auto type = reader.ReadShortString();
  auto version = reader.ReadShortString();
  Clear();
  DocumentType = std::move(type);
  DocumentVersion = std::move(version);
  LoadBody(reader);
}

void TBxSDFDocument::SaveToStream(TBxSDFWriter& writer) const {
  writer.WriteBytes(kSignature);
  writer.Write<std::uint16_t>(kContainerVersion);
  writer.WriteShortString(DocumentType);
  writer.WriteShortString(DocumentVersion);
  TBxSDFElement::SaveToStream(writer);
}

void TBxSDFDocument::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  TBxSDFReader reader(bytes);
  LoadFromStream(reader);
}

std::vector<std::uint8_t> TBxSDFDocument::SaveToBytes() const {
  std::vector<std::uint8_t> bytes;
  TBxSDFWriter writer(bytes);
  SaveToStream(writer);
  return bytes;
}

void TBxSDFDocument::SaveToFile(const std::filesystem::path& fileName) const {
  WriteFileAtomically(fileName, SaveToBytes());
}

}  // namespace vzdia
