#pragma once

// SDF elements: a named node with an ordered list of owned attributes and an ordered list of
// owned child elements.
//
// Element stream layout: name (short string), attribute count (int32), for each attribute its
// type code (1 byte), name (short string), null flag (1 byte) and, when not null, its value;
// child count (int32), then each child the same way.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/BxSDFAttribute.h"

namespace vzdia {

class TBxSDFElement;

// Children found by name; refers to them without owning them.
class TBxSDFElementList {
 public:
  void Add(TBxSDFElement* element) { items_.push_back(element); }
  int Count() const { return static_cast<int>(items_.size()); }
  TBxSDFElement* Items(int index) const { return items_.at(index); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<TBxSDFElement*> items_;
};

class TBxSDFElement {
 public:
  explicit TBxSDFElement(TBxSDFElement* parent = nullptr) : parent_(parent) {}
  TBxSDFElement(const TBxSDFElement&) = delete;
  TBxSDFElement& operator=(const TBxSDFElement&) = delete;
  virtual ~TBxSDFElement() = default;

  // Destroys all attributes and children.
  virtual void Clear();
  // Clears the element, then reads it. On a failure the element is left partly filled.
  virtual void LoadFromStream(TBxSDFReader& reader);
  virtual void SaveToStream(TBxSDFWriter& writer) const;

  const std::string& Name() const { return name_; }
  // Raises EConstraintError for names longer than 255 bytes.
  void SetName(std::string name);
  TBxSDFElement* Parent() const { return parent_; }

  // Raises EConstraintError ("Invalid attribute name", "Duplicate attribute NAME"); the new
  // attribute is not null and holds zero or empty.
  TBxSDFAttribute& AddAttribute(std::string_view name, TBxSDFType type);
  template <class A>
  A& AddAttribute(std::string_view name) {
    return static_cast<A&>(AddAttribute(name, A::kType));
  }
  TBxSDFElement& AddElement(std::string_view name);

  // Exact, case-sensitive names; the first match or nullptr.
  TBxSDFAttribute* FindAttribute(std::string_view name) const;
  TBxSDFElement* FindElement(std::string_view name) const;
  TBxSDFElementList FindElements(std::string_view name) const;
  template <class A>
  A* FindAttributeOf(std::string_view name) const {
    return dynamic_cast<A*>(FindAttribute(name));
  }

  int AttributeCount() const { return static_cast<int>(attributes_.size()); }
  TBxSDFAttribute& Attributes(int index) const { return *attributes_.at(index); }
  int ElementCount() const { return static_cast<int>(elements_.size()); }
  TBxSDFElement& Elements(int index) const { return *elements_.at(index); }

  // Reads the whole file, then LoadFromStream. File errors raise EReadError.
  void LoadFromFile(const std::filesystem::path& fileName);

  // Typed readers: the default when the attribute is missing, null or of a type the reader
  // does not accept; there is no conversion between numeric families.
  bool ReadBoolean(std::string_view name, bool defaultValue) const;
  // Boolean, DateTime.
  double ReadDateTime(std::string_view name, double defaultValue) const;
  // Double, Extended, Single, Real48.
  double ReadFloat(std::string_view name, double defaultValue) const;
  // Longint, Smallint, Longword, Word, Byte, Shortint, Int64.
  std::int64_t ReadInteger(std::string_view name, std::int64_t defaultValue) const;
  // Windows-1252 bytes from AnsiString, ShortString or WideString.
  std::string ReadAnsiString(std::string_view name, const std::string& defaultValue) const;
  // UTF-16 from WideString, AnsiString or ShortString.
  std::u16string ReadWideString(std::string_view name, const std::u16string& defaultValue) const;

 protected:
  void LoadBody(TBxSDFReader& reader);

 private:
  bool HasDuplicateNames() const;

  std::string name_;
  TBxSDFElement* parent_;
  std::vector<std::unique_ptr<TBxSDFAttribute>> attributes_;
  std::vector<std::unique_ptr<TBxSDFElement>> elements_;
  // Readers usually ask for attributes in the order they were written: the search starts
  // after the last match.
  mutable std::size_t searchStart_ = 0;
  // False when a stream gave two attributes the same name; the search then starts at the
  // first attribute so that the first of them is found.
  bool uniqueNames_ = true;
};

template <class Self, TBxSDFType Code, class T>
Self& TBxSDFValueAttribute<Self, Code, T>::AddTo(TBxSDFElement& element, std::string_view name,
                                                 T value) {
  auto& attribute = element.AddAttribute<Self>(name);
  attribute.SetValue(std::move(value));
  return attribute;
}

}  // namespace vzdia
