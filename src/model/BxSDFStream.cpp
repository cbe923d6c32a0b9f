/*
 * Implements the reader's bounds-checked byte taking, short strings and nesting count, and the
 * writer's short strings.
 */
#include "model/BxSDFStream.h"

namespace vzdia {

std::span<const std::uint8_t> TBxSDFReader::Take(std::size_t n) {
  // Checking before subspan keeps the span inside the data; the bytes returned view the caller's
  // data without copying.
  if (n > Remaining()) throw EReadError("Unexpected end of file");
  const auto bytes = data_.subspan(position_, n);
  position_ += n;
  return bytes;
}

std::string TBxSDFReader::ReadShortString() {
  const auto length = Read<std::uint8_t>();
  const auto bytes = Take(length);
  return std::string(bytes.begin(), bytes.end());
}

void TBxSDFReader::EnterElement() {
  if (depth_ >= kMaxNesting) throw EReadError("Nesting too deep");
  ++depth_;
}

void TBxSDFWriter::WriteShortString(const std::string& text) {
  if (text.size() > 255) throw EConstraintError("Short string longer than 255 characters");
  Write<std::uint8_t>(static_cast<std::uint8_t>(text.size()));
  out_.insert(out_.end(), text.begin(), text.end());
}

}  // namespace vzdia
