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

}  // namespace vzdia
