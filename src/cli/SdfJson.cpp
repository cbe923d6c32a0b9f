/*
 * Converts an SDF document tree into the JSON value the header describes. SdfDocumentToJson adds
 * the document's type and version and hands the document to SdfElementToJson as the root.
 * SdfElementToJson recurses through each element's attributes and child elements in index order.
 * SdfValueToJson turns one attribute into a JSON value by its type tag.
 */
#include "cli/SdfJson.h"

#include <string>

#include "app/JsonOutput.h"
#include "data/Sha256.h"
#include "model/AnsiCodePage.h"

namespace vzdia::cli {

namespace {

// Casts to the attribute class chosen by the caller's switch on Type(); the cast is unchecked, so
// the tag and the class must agree.
template <class A>
const auto& ValueOf(const TBxSDFAttribute& attribute) {
  return static_cast<const A&>(attribute).Value();
}

}  // namespace

TJsonOut SdfValueToJson(const TBxSDFAttribute& attribute) {
  // Null is tested before the type, so the value of a null attribute is never read.
  if (attribute.IsNull()) return nullptr;
  switch (attribute.Type()) {
    case TBxSDFType::Shortint:
      return ValueOf<TBxSDFShortint>(attribute);
    case TBxSDFType::Smallint:
      return ValueOf<TBxSDFSmallint>(attribute);
    case TBxSDFType::Longint:
      return ValueOf<TBxSDFLongint>(attribute);
    case TBxSDFType::Int64:
      return ValueOf<TBxSDFInt64>(attribute);
    case TBxSDFType::Byte:
      return ValueOf<TBxSDFByte>(attribute);
    case TBxSDFType::Word:
      return ValueOf<TBxSDFWord>(attribute);
    case TBxSDFType::Longword:
      return ValueOf<TBxSDFLongword>(attribute);
    case TBxSDFType::AnsiChar:
      // A single character becomes a one-character string, decoded the same way as the string
      // types.
      return AnsiToUtf8(std::string(1, ValueOf<TBxSDFAnsiChar>(attribute)));
    case TBxSDFType::WideChar:
      return Utf16ToUtf8(std::u16string(1, ValueOf<TBxSDFWideChar>(attribute)));
    case TBxSDFType::Boolean:
      return ValueOf<TBxSDFBoolean>(attribute);
    case TBxSDFType::Real48:
      return JsonNumber(ValueOf<TBxSDFReal48>(attribute));
    case TBxSDFType::Single:
      return JsonNumber(ValueOf<TBxSDFSingle>(attribute));
    case TBxSDFType::Double:
      return JsonNumber(ValueOf<TBxSDFDouble>(attribute));
    case TBxSDFType::Extended:
      return JsonNumber(ValueOf<TBxSDFExtended>(attribute));
    case TBxSDFType::Comp:
      // Comp goes out as its stored value, without JsonNumber.
      return ValueOf<TBxSDFComp>(attribute);
    case TBxSDFType::Currency:
      // The scaled integer is divided by 10000: a stored 12345 gives 1.2345.
      return JsonNumber(static_cast<double>(ValueOf<TBxSDFCurrency>(attribute)) / 10000.0);
    case TBxSDFType::ShortString:
      return AnsiToUtf8(ValueOf<TBxSDFShortString>(attribute));
    case TBxSDFType::AnsiString:
      return AnsiToUtf8(ValueOf<TBxSDFAnsiString>(attribute));
    case TBxSDFType::WideString:
      return Utf16ToUtf8(ValueOf<TBxSDFWideString>(attribute));
    case TBxSDFType::DateTime:
      // DateTime goes out as its raw number, not as a formatted date.
      return JsonNumber(ValueOf<TBxSDFDateTime>(attribute));
    case TBxSDFType::Blob: {
      const auto& bytes = ValueOf<TBxSDFBlob>(attribute);
      // The blob's bytes are not included; only their count and hash are, so the JSON size does
      // not grow with the blob.
      return TJsonOut{{"size", bytes.size()}, {"sha256", Sha256Hex(bytes)}};
    }
  }
  // Reached only for a type tag outside the listed cases.
  return nullptr;
}

TJsonOut SdfElementToJson(const TBxSDFElement& element) {
  TJsonOut attributes = TJsonOut::array();
  for (int i = 0; i < element.AttributeCount(); ++i) {
    const TBxSDFAttribute& attribute = element.Attributes(i);
    // Each attribute entry carries the null flag next to its value, which is also null in that
    // case.
    attributes.push_back({{"name", AnsiToUtf8(attribute.Name())},
                          {"type", attribute.TypeName()},
                          {"null", attribute.IsNull()},
                          {"value", SdfValueToJson(attribute)}});
  }
  TJsonOut elements = TJsonOut::array();
  for (int i = 0; i < element.ElementCount(); ++i) {
    elements.push_back(SdfElementToJson(element.Elements(i)));
  }
  return {{"name", AnsiToUtf8(element.Name())},
          {"attributes", std::move(attributes)},
          {"elements", std::move(elements)}};
}

TJsonOut SdfDocumentToJson(const TBxSDFDocument& document) {
  return {{"DocumentType", AnsiToUtf8(document.DocumentType)},
          {"DocumentVersion", AnsiToUtf8(document.DocumentVersion)},
          {"root", SdfElementToJson(document)}};
}

}  // namespace vzdia::cli
