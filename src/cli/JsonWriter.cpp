/*
 * Writes JSON with two-space indentation and one member or element per line, through a recursive
 * WriteValue that dispatches on the value's type. Finite floats go through FormatNumber, and
 * non-finite ones become the quoted string JsonNumber gives. Integers, Booleans and null use
 * nlohmann's dump.
 */
#include "cli/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "app/JsonOutput.h"

namespace vzdia::cli {

std::string FormatNumber(double value) {
  // A bare "-0" would read back as the integer 0 and lose its sign.
  if (value == 0.0 && std::signbit(value)) return "-0.0";
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same double, for
  // example 0.1 as "0.1"; if it fails the string is empty.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

namespace {

void Indent(std::ostream& out, int level) {
  for (int i = 0; i < level; ++i) out << "  ";
}

std::string QuotedString(const std::string& text) {
  // Invalid UTF-8 is replaced instead of raising, and non-ASCII characters stay unescaped because
  // ensure_ascii is false.
  return TJsonOut(text).dump(-1, ' ', false, TJsonOut::error_handler_t::replace);
}

void WriteValue(std::ostream& out, const TJsonOut& value, int level);

void WriteObject(std::ostream& out, const TJsonOut& value, int level) {
  // An empty object prints as {} on one line instead of two braces on separate lines.
  if (value.empty()) {
    out << "{}";
    return;
  }
  out << "{\n";
  bool first = true;
  for (const auto& item : value.items()) {
    if (!first) out << ",\n";
    first = false;
    Indent(out, level + 1);
    out << QuotedString(item.key()) << ": ";
    WriteValue(out, item.value(), level + 1);
  }
  out << '\n';
  Indent(out, level);
  out << '}';
}

void WriteArray(std::ostream& out, const TJsonOut& value, int level) {
  if (value.empty()) {
    out << "[]";
    return;
  }
  out << "[\n";
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i > 0) out << ",\n";
    Indent(out, level + 1);
    WriteValue(out, value[i], level + 1);
  }
  out << '\n';
  Indent(out, level);
  out << ']';
}

void WriteValue(std::ostream& out, const TJsonOut& value, int level) {
  switch (value.type()) {
    case TJsonOut::value_t::object:
      WriteObject(out, value, level);
      break;
    case TJsonOut::value_t::array:
      WriteArray(out, value, level);
      break;
    case TJsonOut::value_t::string:
      out << QuotedString(value.get_ref<const std::string&>());
      break;
    case TJsonOut::value_t::number_float: {
      double number = value.get<double>();
      out << (std::isfinite(number) ? FormatNumber(number)
                                    : QuotedString(JsonNumber(number).get<std::string>()));
      break;
    }
    default:
      out << value.dump();
      break;
  }
}

}  // namespace

void WriteJson(std::ostream& out, const TJsonOut& value) {
  WriteValue(out, value, 0);
  out << '\n';
}

}  // namespace vzdia::cli
