/*
 * Builds, loads, saves and searches a tree of named elements that own typed attributes and child
 * elements. LoadBody reads the stream recursively inside the reader's nesting count and records
 * whether attribute names are unique, which selects how FindAttribute searches. The typed Read
 * methods look an attribute up by name, accept only their listed classes through ValueOf, and
 * otherwise return the caller's default.
 */
#include "model/BxSDFElement.h"

#include <array>

#include "model/AnsiCodePage.h"
#include "model/AtomicFile.h"

namespace vzdia {

namespace {

// Smallest encodings: an attribute is at least its type code, an empty name and the null
// flag; an element at least an empty name and two counts.
constexpr std::size_t kMinAttributeBytes = 3;
constexpr std::size_t kMinElementBytes = 9;

// Non-null only for a present, non-null attribute whose type code equals the class's; the
// static_cast rests on Create making one class per code.
template <class A>
const A* ValueOf(const TBxSDFAttribute* attribute) {
  if (attribute == nullptr || attribute->IsNull() || attribute->Type() != A::kType) return nullptr;
  return static_cast<const A*>(attribute);
}

}  // namespace

void TBxSDFElement::Clear() {
  attributes_.clear();
  elements_.clear();
  searchStart_ = 0;
  uniqueNames_ = true;
}

void TBxSDFElement::SetName(std::string name) {
  // The same 255-byte limit as WriteShortString, so a name accepted here cannot make a later save
  // fail.
  if (name.size() > 255) throw EConstraintError("Element name longer than 255 characters");
  name_ = std::move(name);
}

void TBxSDFElement::LoadFromStream(TBxSDFReader& reader) {
  Clear();
  LoadBody(reader);
}

void TBxSDFElement::LoadBody(TBxSDFReader& reader) {
  reader.EnterElement();
  name_ = reader.ReadShortString();
  // The count is checked at three bytes per attribute against the bytes left, so the reserve below
  // stays bounded: with 30 bytes left, 11 attributes raise EReadError because 11 > 30 / 3.
  const auto attributeCount = reader.ReadLength<std::int32_t>(kMinAttributeBytes);
  attributes_.reserve(attributeCount);
  for (std::size_t i = 0; i < attributeCount; ++i) {
    // The type code comes first; Create raises EUnsupportedFormatError for an unknown code before
    // any of the attribute is read.
    auto attribute = TBxSDFAttribute::Create(reader.Read<std::uint8_t>(), this);
    attribute->LoadFromStream(reader);
    attributes_.push_back(std::move(attribute));
  }
  uniqueNames_ = !HasDuplicateNames();
  const auto childCount = reader.ReadLength<std::int32_t>(kMinElementBytes);
  elements_.reserve(childCount);
  for (std::size_t i = 0; i < childCount; ++i) {
    // The child is added before it is read, so it is owned by this element even when its read
    // fails.
    elements_.push_back(std::make_unique<TBxSDFElement>(this));
    elements_.back()->LoadBody(reader);
  }
  reader.LeaveElement();
}

void TBxSDFElement::SaveToStream(TBxSDFWriter& writer) const {
  writer.WriteShortString(name_);
  writer.Write<std::int32_t>(static_cast<std::int32_t>(attributes_.size()));
  for (const auto& attribute : attributes_) {
    // The type code is written here, in front of the attribute's own SaveToStream, because
    // LoadBody reads it to choose the class.
    writer.Write<std::uint8_t>(static_cast<std::uint8_t>(attribute->Type()));
    attribute->SaveToStream(writer);
  }
  writer.Write<std::int32_t>(static_cast<std::int32_t>(elements_.size()));
  for (const auto& element : elements_) element->SaveToStream(writer);
}

TBxSDFAttribute& TBxSDFElement::AddAttribute(std::string_view name, TBxSDFType type) {
  if (name.empty()) throw EConstraintError("Invalid attribute name");
  if (name.size() > 255) throw EConstraintError("Invalid attribute name");
  // A duplicate is refused before anything is created, so the element is unchanged on failure.
  if (FindAttribute(name) != nullptr) {
    throw EConstraintError("Duplicate attribute " + std::string(name));
  }
  auto attribute = TBxSDFAttribute::Create(static_cast<std::uint8_t>(type), this);
  attribute->SetName(std::string(name));
  attributes_.push_back(std::move(attribute));
  return *attributes_.back();
}

TBxSDFElement& TBxSDFElement::AddElement(std::string_view name) {
  auto element = std::make_unique<TBxSDFElement>(this);
  // SetName raises for names over 255 bytes before the element is added; empty and repeated
  // element names are allowed.
  element->SetName(std::string(name));
  elements_.push_back(std::move(element));
  return *elements_.back();
}

TBxSDFAttribute* TBxSDFElement::FindAttribute(std::string_view name) const {
  const std::size_t count = attributes_.size();
  // With duplicates the search must start at index 0 so the first of the equal names wins.
  if (!uniqueNames_) {
    for (const auto& attribute : attributes_) {
      if (attribute->Name() == name) return attribute.get();
    }
    return nullptr;
  }
  // Starts after the last match: with 3 attributes and searchStart_ 2, indices 2, 0, 1 are tried;
  // a match at 2 sets searchStart_ to 3, which the modulo turns into 0. An empty list never
  // evaluates the modulo.
  for (std::size_t step = 0; step < count; ++step) {
    const std::size_t i = (searchStart_ + step) % count;
    if (attributes_[i]->Name() == name) {
      searchStart_ = i + 1;
      return attributes_[i].get();
    }
  }
  return nullptr;
}

bool TBxSDFElement::HasDuplicateNames() const {
  // Compares hashes first; elements too large for the table are treated as having duplicates,
  // which only costs them the faster search.
  constexpr std::size_t kMaxChecked = 64;
  const std::size_t count = attributes_.size();
  // Beyond 64 names the fixed table would overflow, so the element takes the linear search
  // instead.
  if (count > kMaxChecked) return true;
  std::array<std::uint32_t, kMaxChecked> hashes{};
  for (std::size_t i = 0; i < count; ++i) {
    // Equal hashes are confirmed by comparing the names, so a collision never counts as a
    // duplicate.
    std::uint32_t hash = 2166136261u;
    for (const char c : attributes_[i]->Name())
      hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    hashes[i] = hash;
    for (std::size_t j = 0; j < i; ++j) {
      if (hashes[j] == hash && attributes_[j]->Name() == attributes_[i]->Name()) return true;
    }
  }
  return false;
}

TBxSDFElement* TBxSDFElement::FindElement(std::string_view name) const {
  for (const auto& element : elements_) {
    if (element->Name() == name) return element.get();
  }
  return nullptr;
}

TBxSDFElementList TBxSDFElement::FindElements(std::string_view name) const {
  TBxSDFElementList list;
  for (const auto& element : elements_) {
    if (element->Name() == name) list.Add(element.get());
  }
  return list;
}

void TBxSDFElement::LoadFromFile(const std::filesystem::path& fileName) {
  const auto bytes = ReadWholeFile(fileName);
  TBxSDFReader reader(bytes);
  LoadFromStream(reader);
}

bool TBxSDFElement::ReadBoolean(std::string_view name, bool defaultValue) const {
  const auto* attribute = ValueOf<TBxSDFBoolean>(FindAttribute(name));
  return attribute != nullptr ? attribute->Value() : defaultValue;
}

double TBxSDFElement::ReadDateTime(std::string_view name, double defaultValue) const {
  // Only a DateTime attribute is accepted; any other class gives the default.
  const auto* attribute = ValueOf<TBxSDFDateTime>(FindAttribute(name));
  return attribute != nullptr ? attribute->Value() : defaultValue;
}

double TBxSDFElement::ReadFloat(std::string_view name, double defaultValue) const {
  const TBxSDFAttribute* attribute = FindAttribute(name);
  // ValueOf checks the exact class, so at most one of these matches; a Single is widened to
  // double.
  if (const auto* value = ValueOf<TBxSDFDouble>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFExtended>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFSingle>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFReal48>(attribute)) return value->Value();
  return defaultValue;
}

std::int64_t TBxSDFElement::ReadInteger(std::string_view name, std::int64_t defaultValue) const {
  // Comp and Currency are not among these classes, so they give the default.
  const TBxSDFAttribute* attribute = FindAttribute(name);
  if (const auto* value = ValueOf<TBxSDFLongint>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFSmallint>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFLongword>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFWord>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFByte>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFShortint>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFInt64>(attribute)) return value->Value();
  return defaultValue;
}

std::string TBxSDFElement::ReadAnsiString(std::string_view name,
                                          const std::string& defaultValue) const {
  const TBxSDFAttribute* attribute = FindAttribute(name);
  if (const auto* value = ValueOf<TBxSDFAnsiString>(attribute)) return value->Value();
  // A WideString is converted from UTF-16 with Utf16ToAnsi; AnsiString and ShortString are
  // returned as stored.
  if (const auto* value = ValueOf<TBxSDFWideString>(attribute)) return Utf16ToAnsi(value->Value());
  if (const auto* value = ValueOf<TBxSDFShortString>(attribute)) return value->Value();
  return defaultValue;
}

std::u16string TBxSDFElement::ReadWideString(std::string_view name,
                                             const std::u16string& defaultValue) const {
  const TBxSDFAttribute* attribute = FindAttribute(name);
  if (const auto* value = ValueOf<TBxSDFWideString>(attribute)) return value->Value();
  if (const auto* value = ValueOf<TBxSDFAnsiString>(attribute)) return AnsiToUtf16(value->Value());
  if (const auto* value = ValueOf<TBxSDFShortString>(attribute)) return AnsiToUtf16(value->Value());
  return defaultValue;
}

}  // namespace vzdia
