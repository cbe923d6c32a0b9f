/*
 * TJsonNode wraps a pointer into a parsed document together with its dotted path. A missing member
 * is a node with a null pointer. The As readers turn such a node into a default (0, false or
 * empty), while Number, Integer, Boolean, Text and Items call Require first. Every failure throws
 * EDocumentError prefixed with the node's path, or with "document" at the root. ParseDocument
 * reports syntax errors in the same form.
 */
#include "app/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace vzdia {

namespace {

std::string DisplayPath(const std::string& path) {
  return path.empty() ? "document" : path;
}

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
std::string WithoutExceptionTag(const char* what) {
  std::string text = what;
  // The bracketed library tag is removed, and newlines are replaced so the message stays on one
  // line.
  if (!text.empty() && text.front() == '[') {
    auto end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

void TJsonNode::Fail(const std::string& problem) const {
  throw EDocumentError(DisplayPath(path_) + ": " + problem);
}

std::string TJsonNode::ChildPath(std::string_view key) const {
  std::string child = path_;
  if (!child.empty()) child += '.';
  child += key;
  return child;
}

void TJsonNode::ExpectObject() const {
  if (value_ == nullptr || !value_->is_object()) Fail("expected an object");
}

TJsonNode TJsonNode::Member(std::string_view key) const {
  // Members of an absent node are absent too and carry the full path, so a missing chain fails
  // only when it is required, and the error names the deepest key.
  if (value_ == nullptr) return TJsonNode(nullptr, ChildPath(key));
  ExpectObject();
  auto it = value_->find(key);
  // The child points into this node's document, so it is valid only as long as that document is.
  return TJsonNode(it == value_->end() ? nullptr : &*it, ChildPath(key));
}

TJsonNode TJsonNode::Required(std::string_view key) const {
  TJsonNode member = Member(key);
  if (member.Absent()) member.Fail("required");
  return member;
}

std::vector<TJsonNode> TJsonNode::Elements() const {
  std::vector<TJsonNode> elements;
  if (Absent()) return elements;
  if (!value_->is_array()) Fail("expected an array");
  elements.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) {
    // Elements get paths like "zones[2]".
    elements.push_back(TJsonNode(&(*value_)[i], path_ + "[" + std::to_string(i) + "]"));
  }
  return elements;
}

void TJsonNode::ExpectKnownMembers(std::initializer_list<std::string_view> known) const {
  ExpectKnownMembers(std::vector<std::string_view>(known));
}

void TJsonNode::ExpectKnownMembers(const std::vector<std::string_view>& known) const {
  ExpectObject();
  for (const auto& item : value_->items()) {
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
      // The error is thrown at the first unknown member's own path.
      Member(item.key()).Fail("unknown member");
    }
  }
}

double TJsonNode::AsNumber() const {
  // An absent value reads as 0. A present value that is neither a number nor one of the three
  // spellings fails below.
  if (value_ == nullptr) return 0.0;
  if (value_->is_number()) return value_->get<double>();
  if (value_->is_string()) {
    const auto& text = value_->get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  Fail("expected a number");
}

std::optional<double> TJsonNode::AsOptionalNumber() const {
  if (IsNull()) return std::nullopt;
  return AsNumber();
}

bool TJsonNode::AsBool() const {
  if (value_ == nullptr) return false;
  if (!value_->is_boolean()) Fail("expected true or false");
  return value_->get<bool>();
}

std::string TJsonNode::AsString() const {
  if (value_ == nullptr) return {};
  if (!value_->is_string()) Fail("expected a string");
  return value_->get<std::string>();
}

std::int64_t TJsonNode::IntegerInRange(std::int64_t min, std::int64_t max) const {
  if (value_ == nullptr) return 0;
  const std::string range =
      "expected an integer from " + std::to_string(min) + " to " + std::to_string(max);
  if (value_->is_number_unsigned()) {
    auto value = value_->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(max)) Fail(range);
    return static_cast<std::int64_t>(value);
  }
  // Negative integers are checked against both limits.
  if (value_->is_number_integer()) {
    auto value = value_->get<std::int64_t>();
    if (value < min || value > max) Fail(range);
    return value;
  }
  if (value_->is_number_float()) {
    double value = value_->get<double>();
    // A float like 3.0 is accepted, but 3.5 fails. NaN fails here too, since it never equals its
    // own truncation. Infinity passes this test and fails the range check.
    if (value != std::trunc(value)) Fail("expected an integer");
    if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max))) Fail(range);
    return static_cast<std::int64_t>(value);
  }
  Fail("expected an integer");
}

void TJsonNode::Require() const {
  if (Absent()) Fail("required");
}

double TJsonNode::Number() const {
  Require();
  // Unlike AsNumber, this accepts neither the "NaN"/"Infinity" strings nor any non-finite number.
  if (!value_->is_number()) Fail("expected a number");
  const double number = value_->get<double>();
  if (!std::isfinite(number)) Fail("expected a finite number");
  return number;
}

std::int32_t TJsonNode::Integer() const {
  Require();
  return AsInteger<std::int32_t>();
}

bool TJsonNode::Boolean() const {
  Require();
  return AsBool();
}

std::string TJsonNode::Text() const {
  Require();
  return AsString();
}

std::vector<TJsonNode> TJsonNode::Items() const {
  Require();
  return Elements();
}

nlohmann::json ParseDocument(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The "document: " prefix matches the form Fail uses for the root path.
    throw EDocumentError("document: " + WithoutExceptionTag(e.what()));
  }
}

}  // namespace vzdia
