#pragma once

// Read access to an input document of the `vzdia` commands. Every node knows its path in the
// document ("input.Panel.Depth", "correlationRows[2].Q_f") so that a value of the wrong kind
// is reported by name.
//
// Defaults: a missing number reads as 0, a missing Boolean as false, a missing string as "".
// An explicit null is a value of its own: it stands for an absent record or a database null
// and is an error where a number, a Boolean or a string is expected.
// Numbers may also be given as the strings "NaN", "Infinity" and "-Infinity".

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Exceptions.h"

namespace vzdia::cli {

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

  void ExpectObject() const;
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

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  TJsonNode(const nlohmann::json* value, std::string path)
      : value_(value), path_(std::move(path)) {}

  std::string ChildPath(std::string_view key) const;

  const nlohmann::json* value_;
  std::string path_;
};

// Parses a whole document; a syntax error becomes an EDocumentError naming line and column.
nlohmann::json ParseDocument(std::string_view text);

}  // namespace vzdia::cli
