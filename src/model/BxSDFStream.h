#pragma once

// Little-endian byte reading and writing of the SDF container.
//
// The reader works on the whole content in memory and never trusts a length or count it
// reads: a length that runs past the end of the data raises EReadError ("Unexpected end of
// file"), a negative one ("Invalid length"), and elements nested deeper than kMaxNesting
// ("Nesting too deep"), all before anything is allocated for them.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "model/BxSDFExceptions.h"

namespace vzdia {

class TBxSDFReader {
 public:
  static constexpr int kMaxNesting = 256;

  explicit TBxSDFReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t Remaining() const { return data_.size() - position_; }
  std::size_t Position() const { return position_; }

  // The next n bytes; EReadError when fewer remain.
  std::span<const std::uint8_t> Take(std::size_t n);

  template <class T>
  T Read() {
    static_assert(std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double>);
    const auto bytes = Take(sizeof(T));
    std::make_unsigned_t<std::conditional_t<std::is_integral_v<T>, T, std::uint64_t>> raw = 0;
    if constexpr (std::is_integral_v<T>) {
      for (std::size_t i = sizeof(T); i-- > 0;)
        raw = static_cast<decltype(raw)>((raw << 8) | bytes[i]);
      return static_cast<T>(raw);
    } else {
      for (std::size_t i = sizeof(T); i-- > 0;) raw = (raw << 8) | bytes[i];
      using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      const auto bits = static_cast<Bits>(raw);
      T value;
      std::memcpy(&value, &bits, sizeof(T));
      return value;
    }
  }

  // Length byte, then the bytes.
  std::string ReadShortString();
  // A signed length or count of items that take at least itemSize bytes each in the stream;
  // checked against the data that remain.
  template <class T>
  std::size_t ReadLength(std::size_t itemSize) {
    const T length = Read<T>();
    if (length < 0) throw EReadError("Invalid length");
    const auto count = static_cast<std::uint64_t>(length);
    if (itemSize > 0 && count > Remaining() / itemSize) throw EReadError("Unexpected end of file");
    return static_cast<std::size_t>(count);
  }

  void EnterElement();
  void LeaveElement() { --depth_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
  int depth_ = 0;
};

class TBxSDFWriter {
 public:
  explicit TBxSDFWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void WriteBytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }

  template <class T>
  void Write(T value) {
    static_assert(std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double>);
    using Bits = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    Bits bits;
    std::memcpy(&bits, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i)
      out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  // Raises EConstraintError for strings longer than 255 bytes.
  void WriteShortString(const std::string& text);

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace vzdia
