#pragma once

// The bridge from the shared texts of src/app to Qt: the localization as a text lookup, lists
// of words as combo-box items, and column headers that wrap only between words.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

#include "app/QtStrings.h"
#include "app/Texts.h"
#include "data/LocalizationManager.h"

namespace vzdia {

// The lookup of the localization's texts; the localization must outlive the lookup.
inline TTextLookup TextLookup(const TLocalizationManager& localization) {
  return [&localization](std::string_view key) { return localization.GetTextUTF8(key); };
}

// A column header that wraps between its words but never inside a unit in brackets: "[N/mm]"
// and "[sq. ft]" stay whole (a word joiner after each slash, no-break spaces).
inline QString HeaderText(const std::string& text) {
  QString header;
  int depth = 0;
  for (const QChar c : QString::fromStdString(text)) {
    if (c == u'[') ++depth;
    if (c == u']' && depth > 0) --depth;
    if (depth > 0 && c == u' ') {
      header += QChar(0x00A0);
      continue;
    }
    header += c;
    if (depth > 0 && c == u'/') header += QChar(0x2060);
  }
  return header;
}

}  // namespace vzdia
