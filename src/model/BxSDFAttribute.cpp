/*
 * Maps the one-byte attribute type codes of the SDF stream to names and to attribute classes. It
 * also holds the codecs that need more than a fixed-size read: the six- and ten-byte floating
 * formats, the length-prefixed strings and the blob. Each attribute is streamed as a short-string
 * name, a null-flag byte and, only when not null, the value bytes of the attribute's own
 * ReadValue/WriteValue.
 */
#include "model/BxSDFAttribute.h"

#include <array>
#include <string>

#include "model/FloatEncoding.h"

namespace vzdia {

namespace {

// Entry code - 1 holds the name of type code code. This list and kFactories must stay in the same
// order.
constexpr std::array<const char*, 21> kTypeNames{
    "Shortint", "Smallint", "Longint",     "Int64",      "Byte",       "Word",     "Longword",
    "AnsiChar", "WideChar", "Boolean",     "Real48",     "Single",     "Double",   "Extended",
    "Comp",     "Currency", "ShortString", "AnsiString", "WideString", "DateTime", "Blob"};

template <std::size_t N>
std::array<std::uint8_t, N> TakeArray(TBxSDFReader& reader) {
  // Copies the bytes Take returns into a fixed array, the form the conversion functions take.
  const auto bytes = reader.Take(N);
  std::array<std::uint8_t, N> out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

template <class A>
std::unique_ptr<TBxSDFAttribute> Make(TBxSDFElement* owner) {
  return std::make_unique<A>(owner);
}

using Factory = std::unique_ptr<TBxSDFAttribute> (*)(TBxSDFElement*);

// Indexed like kTypeNames; for example, code 13 gives index 12, which is Make<TBxSDFDouble>, and
// the name "Double".
constexpr std::array<Factory, 21> kFactories{
    Make<TBxSDFShortint>,    Make<TBxSDFSmallint>,   Make<TBxSDFLongint>,    Make<TBxSDFInt64>,
    Make<TBxSDFByte>,        Make<TBxSDFWord>,       Make<TBxSDFLongword>,   Make<TBxSDFAnsiChar>,
    Make<TBxSDFWideChar>,    Make<TBxSDFBoolean>,    Make<TBxSDFReal48>,     Make<TBxSDFSingle>,
    Make<TBxSDFDouble>,      Make<TBxSDFExtended>,   Make<TBxSDFComp>,       Make<TBxSDFCurrency>,
    Make<TBxSDFShortString>, Make<TBxSDFAnsiString>, Make<TBxSDFWideString>, Make<TBxSDFDateTime>,
    Make<TBxSDFBlob>};

}  // namespace

const char* SDFTypeName(TBxSDFType type) {
  const auto code = static_cast<std::size_t>(type);
  // Codes outside 1..21, including 0, give nullptr instead of a name.
  return (code >= 1 && code <= kTypeNames.size()) ? kTypeNames[code - 1] : nullptr;
}

std::unique_ptr<TBxSDFAttribute> TBxSDFAttribute::Create(std::uint8_t typeCode,
                                                         TBxSDFElement* owner) {
  // An unknown code stops loading, since the size of the value that follows cannot be known.
  if (typeCode < 1 || typeCode > kFactories.size()) {
    throw EUnsupportedFormatError("Unsupported attribute type " + std::to_string(typeCode));
  }
  return kFactories[typeCode - 1](owner);
}

void TBxSDFAttribute::LoadFromStream(TBxSDFReader& reader) {
  name_ = reader.ReadShortString();
  // Any nonzero flag byte means null; SaveToStream always writes 1 or 0.
  isNull_ = reader.Read<std::uint8_t>() != 0;
  // A null attribute carries no value bytes, so the next attribute starts right after the flag.
  if (!isNull_) ReadValue(reader);
}

void TBxSDFAttribute::SaveToStream(TBxSDFWriter& writer) const {
  writer.WriteShortString(name_);
  writer.Write<std::uint8_t>(isNull_ ? 1 : 0);
  if (!isNull_) WriteValue(writer);
}

double TBxSDFCodec<TBxSDFType::Real48>::Read(TBxSDFReader& reader) {
  // The six stored bytes are turned into a double by the FloatEncoding conversion.
  return Real48ToDouble(TakeArray<6>(reader));
}

void TBxSDFCodec<TBxSDFType::Real48>::Write(TBxSDFWriter& writer, double value) {
  writer.WriteBytes(DoubleToReal48(value));
}

double TBxSDFCodec<TBxSDFType::Extended>::Read(TBxSDFReader& reader) {
  return ExtendedToDouble(TakeArray<10>(reader));
}

void TBxSDFCodec<TBxSDFType::Extended>::Write(TBxSDFWriter& writer, double value) {
  // The ten-byte array from the conversion is written as it is, mirroring the read.
  writer.WriteBytes(DoubleToExtended(value));
}

std::string TBxSDFCodec<TBxSDFType::AnsiString>::Read(TBxSDFReader& reader) {
  // The int32 prefix counts characters of one byte each; no terminator follows them.
  const auto length = reader.ReadLength<std::int32_t>(1);
  const auto bytes = reader.Take(length);
  return std::string(bytes.begin(), bytes.end());
}

void TBxSDFCodec<TBxSDFType::AnsiString>::Write(TBxSDFWriter& writer, const std::string& value) {
  writer.Write<std::int32_t>(static_cast<std::int32_t>(value.size()));
  writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

std::u16string TBxSDFCodec<TBxSDFType::WideString>::Read(TBxSDFReader& reader) {
  const auto length = reader.ReadLength<std::int32_t>(2);
  // The string is sized from the prefix first, and each code unit is then read as a uint16.
  std::u16string text(length, u'\0');
  for (auto& unit : text) unit = reader.Read<std::uint16_t>();
  return text;
}

void TBxSDFCodec<TBxSDFType::WideString>::Write(TBxSDFWriter& writer, const std::u16string& value) {
  // The count is in UTF-16 code units, so a character outside the basic plane counts 2 and is
  // written as two units.
  writer.Write<std::int32_t>(static_cast<std::int32_t>(value.size()));
  for (const char16_t unit : value) writer.Write<std::uint16_t>(unit);
}

std::vector<std::uint8_t> TBxSDFCodec<TBxSDFType::Blob>::Read(TBxSDFReader& reader) {
  // Blobs carry an int64 size prefix, unlike the int32 prefix of the string types.
  const auto size = reader.ReadLength<std::int64_t>(1);
  const auto bytes = reader.Take(size);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void TBxSDFCodec<TBxSDFType::Blob>::Write(TBxSDFWriter& writer,
                                          const std::vector<std::uint8_t>& value) {
  writer.Write<std::int64_t>(static_cast<std::int64_t>(value.size()));
  // The raw bytes follow the size with no padding or terminator.
  writer.WriteBytes(value);
}

}  // namespace vzdia
