#pragma once

// Reading and writing helpers shared by the model classes.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/BxSDFElement.h"

namespace vzdia {

// A project file whose element tree lacks something the model requires ("Missing element
// POD") or holds more than it can ("Too many zones in an area").
VZDIA_DECLARE_EXCEPTION(EProjectFileError, Exception);

// A text read with ReadWideString (default empty), as UTF-8.
std::string ReadText(const TBxSDFElement& element, std::string_view tag);
// A single-byte text read with ReadAnsiString (default empty), as UTF-8.
std::string ReadAnsiText(const TBxSDFElement& element, std::string_view tag);
void WriteText(TBxSDFElement& element, std::string_view tag, const std::string& utf8);
void WriteAnsiText(TBxSDFElement& element, std::string_view tag, const std::string& utf8);

// An enumeration stored as an integer: the low byte when it is at most maxValue, otherwise
// current.
std::uint8_t ReadEnum(const TBxSDFElement& element, std::string_view tag, std::uint8_t maxValue,
                      std::uint8_t current);

// The same for a stored code of an enumeration (engine/DesignCodes.h).
template <class E>
E ReadCode(const TBxSDFElement& element, std::string_view tag, std::uint8_t maxValue, E current) {
  return static_cast<E>(ReadEnum(element, tag, maxValue, static_cast<std::uint8_t>(current)));
}

const TBxSDFElement& RequireElement(const TBxSDFElement& parent, std::string_view name);

}  // namespace vzdia
