#pragma once

// Text conversions of the project file. Single-byte strings are Windows-1252; the model holds
// UTF-8; wide strings are UTF-16.
//
// Windows-1252 decodes every byte: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value, as Windows does, so
// decoding and encoding are inverse. Encoding turns a character without a byte into "?".
// Malformed UTF-8 and unpaired UTF-16 surrogates decode to U+FFFD.

#include <string>
#include <string_view>

namespace vzdia {

std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace vzdia
