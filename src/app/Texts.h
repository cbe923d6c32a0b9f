#pragma once

// Text lookup by key for the use cases that produce display texts: the windows pass the
// localization's GetText, the command line its own lookup.

#include <functional>
#include <string>
#include <string_view>

namespace vzdia {

using TTextLookup = std::function<std::string(std::string_view key)>;

// The key itself: for tests and for callers without a locale database.
inline std::string KeyAsText(std::string_view key) {
  return std::string(key);
}

// A locale key with the English text used when no locale database answers.
struct TKeyedText {
  const char* Key;
  const char* English;
};

// The lookup's text of the key; the English text when the lookup has none (it answers empty
// or with the key itself, as KeyAsText does).
inline std::string LookupText(const TTextLookup& text, const TKeyedText& keyed) {
  std::string found = text ? text(keyed.Key) : std::string();
  if (found.empty() || found == keyed.Key) return keyed.English;
  return found;
}

}  // namespace vzdia
