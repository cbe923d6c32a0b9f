#pragma once

// Typed, named attributes of an SDF element. The type code is written in front of every
// attribute and selects the class on reading:
//
//  1 Shortint  2 Smallint  3 Longint  4 Int64  5 Byte  6 Word  7 Longword  8 AnsiChar
//  9 WideChar  10 Boolean  11 Real48  12 Single  13 Double  14 Extended  15 Comp
//  16 Currency  17 ShortString  18 AnsiString  19 WideString  20 DateTime  21 Blob
//
// Single-byte strings and characters hold Windows-1252 bytes; WideString and WideChar hold
// UTF-16 code units. Real48 and Extended values are held as double (see FloatEncoding.h).
// Currency holds the amount times 10000; DateTime the days since 1899-12-30.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/BxSDFStream.h"

namespace vzdia {

class TBxSDFElement;

enum class TBxSDFType : std::uint8_t {
  Shortint = 1,
  Smallint,
  Longint,
  Int64,
  Byte,
  Word,
  Longword,
  AnsiChar,
  WideChar,
  Boolean,
  Real48,
  Single,
  Double,
  Extended,
  Comp,
  Currency,
  ShortString,
  AnsiString,
  WideString,
  DateTime,
  Blob,
};

// The class name without "TBxSDF" ("Longint", "WideString" ...), or nullptr for a code
// outside 1 to 21.
const char* SDFTypeName(TBxSDFType type);

class TBxSDFAttribute {
 public:
  explicit TBxSDFAttribute(TBxSDFElement* owner = nullptr) : owner_(owner) {}
  TBxSDFAttribute(const TBxSDFAttribute&) = delete;
  TBxSDFAttribute& operator=(const TBxSDFAttribute&) = delete;
  virtual ~TBxSDFAttribute() = default;

  virtual TBxSDFType Type() const = 0;
  const char* TypeName() const { return SDFTypeName(Type()); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool IsNull() const { return isNull_; }
  void SetNull(bool isNull) { isNull_ = isNull; }
  TBxSDFElement* Owner() const { return owner_; }

  // The value bytes only.
  virtual void ReadValue(TBxSDFReader& reader) = 0;
  virtual void WriteValue(TBxSDFWriter& writer) const = 0;
  // Name, null flag and, when not null, the value (the type code is the element's business).
  void LoadFromStream(TBxSDFReader& reader);
  void SaveToStream(TBxSDFWriter& writer) const;

  // A new attribute of the coded class; EUnsupportedFormatError ("Unsupported attribute type
  // N") for a code outside 1 to 21.
  static std::unique_ptr<TBxSDFAttribute> Create(std::uint8_t typeCode, TBxSDFElement* owner);

 private:
  std::string name_;
  TBxSDFElement* owner_;
  bool isNull_ = false;
};

// How each type's value travels through the stream.
template <TBxSDFType Code>
struct TBxSDFCodec;

template <class Self, TBxSDFType Code, class T>
class TBxSDFValueAttribute : public TBxSDFAttribute {
 public:
  using ValueType = T;
  static constexpr TBxSDFType kType = Code;

  using TBxSDFAttribute::TBxSDFAttribute;

  TBxSDFType Type() const override { return Code; }
  const T& Value() const { return value_; }
  // Stores the value and clears IsNull.
  void SetValue(T value) {
    value_ = std::move(value);
    SetNull(false);
  }

  void ReadValue(TBxSDFReader& reader) override { value_ = TBxSDFCodec<Code>::Read(reader); }
  void WriteValue(TBxSDFWriter& writer) const override { TBxSDFCodec<Code>::Write(writer, value_); }

  // Adds an attribute of this class to the element and stores the value.
  static Self& AddTo(TBxSDFElement& element, std::string_view name, T value);

 protected:
  T value_{};
};

#define VZDIA_SDF_ATTRIBUTE(Name, ValueT)                                                          \
  class TBxSDF##Name final : public TBxSDFValueAttribute<TBxSDF##Name, TBxSDFType::Name, ValueT> { \
   public:                                                                                         \
    using TBxSDFValueAttribute::TBxSDFValueAttribute;                                              \
  }

VZDIA_SDF_ATTRIBUTE(Shortint, std::int8_t);
VZDIA_SDF_ATTRIBUTE(Smallint, std::int16_t);
VZDIA_SDF_ATTRIBUTE(Longint, std::int32_t);
VZDIA_SDF_ATTRIBUTE(Int64, std::int64_t);
VZDIA_SDF_ATTRIBUTE(Byte, std::uint8_t);
VZDIA_SDF_ATTRIBUTE(Word, std::uint16_t);
VZDIA_SDF_ATTRIBUTE(Longword, std::uint32_t);
VZDIA_SDF_ATTRIBUTE(AnsiChar, char);
VZDIA_SDF_ATTRIBUTE(WideChar, char16_t);
VZDIA_SDF_ATTRIBUTE(Boolean, bool);
VZDIA_SDF_ATTRIBUTE(Real48, double);
VZDIA_SDF_ATTRIBUTE(Single, float);
VZDIA_SDF_ATTRIBUTE(Double, double);
VZDIA_SDF_ATTRIBUTE(Extended, double);
VZDIA_SDF_ATTRIBUTE(Comp, std::int64_t);
VZDIA_SDF_ATTRIBUTE(Currency, std::int64_t);
VZDIA_SDF_ATTRIBUTE(ShortString, std::string);
VZDIA_SDF_ATTRIBUTE(AnsiString, std::string);
VZDIA_SDF_ATTRIBUTE(WideString, std::u16string);
VZDIA_SDF_ATTRIBUTE(DateTime, double);

#undef VZDIA_SDF_ATTRIBUTE

// Raw bytes. On reading the blob takes exactly the stored count of bytes.
class TBxSDFBlob final
    : public TBxSDFValueAttribute<TBxSDFBlob, TBxSDFType::Blob, std::vector<std::uint8_t>> {
 public:
  using TBxSDFValueAttribute::TBxSDFValueAttribute;

  std::vector<std::uint8_t>& Stream() { return value_; }
  const std::vector<std::uint8_t>& Stream() const { return value_; }
  std::size_t Size() const { return value_.size(); }
  bool IsEmpty() const { return value_.empty(); }
  void Clear() { value_.clear(); }
};

// Codecs of the value bytes.
template <class T>
struct TBxSDFPlainCodec {
  static T Read(TBxSDFReader& reader) { return reader.Read<T>(); }
  static void Write(TBxSDFWriter& writer, T value) { writer.Write<T>(value); }
};

template <>
struct TBxSDFCodec<TBxSDFType::Shortint> : TBxSDFPlainCodec<std::int8_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Smallint> : TBxSDFPlainCodec<std::int16_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Longint> : TBxSDFPlainCodec<std::int32_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Int64> : TBxSDFPlainCodec<std::int64_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Byte> : TBxSDFPlainCodec<std::uint8_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Word> : TBxSDFPlainCodec<std::uint16_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Longword> : TBxSDFPlainCodec<std::uint32_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Single> : TBxSDFPlainCodec<float> {};
template <>
struct TBxSDFCodec<TBxSDFType::Double> : TBxSDFPlainCodec<double> {};
template <>
struct TBxSDFCodec<TBxSDFType::Comp> : TBxSDFPlainCodec<std::int64_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::Currency> : TBxSDFPlainCodec<std::int64_t> {};
template <>
struct TBxSDFCodec<TBxSDFType::DateTime> : TBxSDFPlainCodec<double> {};

template <>
struct TBxSDFCodec<TBxSDFType::AnsiChar> {
  static char Read(TBxSDFReader& reader) { return static_cast<char>(reader.Read<std::uint8_t>()); }
  static void Write(TBxSDFWriter& writer, char value) {
    writer.Write<std::uint8_t>(static_cast<std::uint8_t>(value));
  }
};

template <>
struct TBxSDFCodec<TBxSDFType::WideChar> {
  static char16_t Read(TBxSDFReader& reader) { return reader.Read<std::uint16_t>(); }
  static void Write(TBxSDFWriter& writer, char16_t value) { writer.Write<std::uint16_t>(value); }
};

template <>
struct TBxSDFCodec<TBxSDFType::Boolean> {
  static bool Read(TBxSDFReader& reader) { return reader.Read<std::uint8_t>() != 0; }
  static void Write(TBxSDFWriter& writer, bool value) { writer.Write<std::uint8_t>(value ? 1 : 0); }
};

template <>
struct TBxSDFCodec<TBxSDFType::Real48> {
  static double Read(TBxSDFReader& reader);
  static void Write(TBxSDFWriter& writer, double value);
};

template <>
struct TBxSDFCodec<TBxSDFType::Extended> {
  static double Read(TBxSDFReader& reader);
  static void Write(TBxSDFWriter& writer, double value);
};

template <>
struct TBxSDFCodec<TBxSDFType::ShortString> {
  static std::string Read(TBxSDFReader& reader) { return reader.ReadShortString(); }
  static void Write(TBxSDFWriter& writer, const std::string& value) {
    writer.WriteShortString(value);
  }
};

template <>
struct TBxSDFCodec<TBxSDFType::AnsiString> {
  static std::string Read(TBxSDFReader& reader);
  static void Write(TBxSDFWriter& writer, const std::string& value);
};

template <>
struct TBxSDFCodec<TBxSDFType::WideString> {
  static std::u16string Read(TBxSDFReader& reader);
  static void Write(TBxSDFWriter& writer, const std::u16string& value);
};

template <>
struct TBxSDFCodec<TBxSDFType::Blob> {
  static std::vector<std::uint8_t> Read(TBxSDFReader& reader);
  static void Write(TBxSDFWriter& writer, const std::vector<std::uint8_t>& value);
};

}  // namespace vzdia
