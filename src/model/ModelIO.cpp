/*
 * Wraps the element's typed reads and writes with conversion between UTF-8 and the stored wide or
 * single-byte strings, and checks enumeration codes and required children.
 */
#include "model/ModelIO.h"

#include "model/AnsiCodePage.h"

namespace vzdia {

std::string ReadText(const TBxSDFElement& element, std::string_view tag) {
  return Utf16ToUtf8(element.ReadWideString(tag, {}));
}

std::string ReadAnsiText(const TBxSDFElement& element, std::string_view tag) {
  return AnsiToUtf8(element.ReadAnsiString(tag, {}));
}

void WriteText(TBxSDFElement& element, std::string_view tag, const std::string& utf8) {
  TBxSDFWideString::AddTo(element, tag, Utf8ToUtf16(utf8));
}

void WriteAnsiText(TBxSDFElement& element, std::string_view tag, const std::string& utf8) {
  TBxSDFAnsiString::AddTo(element, tag, Utf8ToAnsi(utf8));
}

std::uint8_t ReadEnum(const TBxSDFElement& element, std::string_view tag, std::uint8_t maxValue,
                      std::uint8_t current) {
  // A missing tag reads 0, which is always within range, so it gives 0 rather than current.
  // Example: a stored 258 keeps only its low byte, 2.
  const auto low = static_cast<std::uint8_t>(element.ReadInteger(tag, 0) & 0xFF);
  return low <= maxValue ? low : current;
}

const TBxSDFElement& RequireElement(const TBxSDFElement& parent, std::string_view name) {
  const TBxSDFElement* child = parent.FindElement(name);
  if (child == nullptr) throw EProjectFileError("Missing element " + std::string(name));
  return *child;
}

}  // namespace vzdia
