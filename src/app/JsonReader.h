#pragma once

// The one reader of JSON input: the documents of the `vzdia` JSON commands and the project
// description. Every node knows its path in the document ("input.Panel.Depth",
// "areas[0].zones[1].shear") so that a value of the wrong kind is reported by name, always in
// the same words: "PATH: unknown member", "expected a number", "expected a string", "required"
// and so on; the root is called "document". Every fault raises EDocumentError.
//
// Two ways to read a value:
// - As...: a missing number reads as 0, a missing Boolean as false, a missing string as "".
//   An explicit null is a value of its own: it stands for an absent record or a database
//   null and is an error where a number, a Boolean or a string is expected. Numbers may also
//   be given as the strings "NaN", "Infinity" and "-Infinity".
// - Number, Integer, Boolean, Text, Word, Items: the value must be there ("required"); a
//   number must be finite.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Exceptions.h"

namespace vzdia {

// A document that does not have the shape a command expects. The message is one line that
// begins with the path of the offending field.
VZDIA_DECLARE_EXCEPTION(EDocumentError, Exception);

class TJsonNode {
 public:
  // The root of a document.
  explicit TJsonNode(const nlohmann::json& root) : value_(&root) {}

  const std::string& Path() const { return path_; }
  bool Missing() const { return value_ == nullptr; }
  bool IsNull() const { return value_ != nullptr && value_->is_null(); }
  // Missing or null.
  bool Absent() const { return value_ == nullptr || value_->is_null(); }

  // A member of this object; a missing node has only missing members.
  TJsonNode Member(std::string_view key) const;
  // A member that must be present and not null.
  TJsonNode Required(std::string_view key) const;
  // The elements of this array; a missing or null node has none.
  std::vector<TJsonNode> Elements() const;

  // A member that is present and not null.
  bool Has(std::string_view key) const { return !Member(key).Absent(); }

  void ExpectObject() const;
  // An object whose members are all among the known names.
  void ExpectObject(std::initializer_list<std::string_view> known) const {
    ExpectKnownMembers(known);
  }
  // Fails on the first member whose name is not among the known names: a misspelt field
  // would otherwise silently read as its default.
  void ExpectKnownMembers(std::initializer_list<std::string_view> known) const;
  void ExpectKnownMembers(const std::vector<std::string_view>& known) const;

  double AsNumber() const;
  // A null reads as no value; a missing number still reads as 0.
  std::optional<double> AsOptionalNumber() const;
  bool AsBool() const;
  std::string AsString() const;

  template <typename Int>
  Int AsInteger() const {
    return static_cast<Int>(
        IntegerInRange(std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
  }
  std::int64_t IntegerInRange(std::int64_t min, std::int64_t max) const;

  // Values that must be there.
  double Number() const;  // a finite number
  std::int32_t Integer() const;
  bool Boolean() const;
  std::string Text() const;
  std::vector<TJsonNode> Items() const;  // the elements of an array
  // The index of the word in the list, as the enumeration E; fails with the list of words.
  template <class E = std::uint8_t, std::size_t N>
  E Word(const std::array<const char*, N>& words) const {
    const std::string text = Text();
    for (std::size_t i = 0; i < N; ++i) {
      if (text == words[i]) return static_cast<E>(i);
    }
    std::string list;
    for (const char* word : words) {
      list += std::string(list.empty() ? "" : ", ") + "\"" + word + "\"";
    }
    Fail("expected one of " + list);
  }

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  void Require() const;

  TJsonNode(const nlohmann::json* value, std::string path)
      : value_(value), path_(std::move(path)) {}

  std::string ChildPath(std::string_view key) const;

  const nlohmann::json* value_;
  std::string path_;
};

// Parses a whole document; a syntax error becomes an EDocumentError naming line and column.
nlohmann::json ParseDocument(std::string_view text);

}  // namespace vzdia
