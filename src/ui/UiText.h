#pragma once

// The bridge from the shared texts of src/app to Qt: the localization as a text lookup, and
// lists of words as combo-box items.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

#include "app/Texts.h"
#include "data/LocalizationManager.h"

namespace vzdia {

// The lookup of the localization's texts; the localization must outlive the lookup.
inline TTextLookup TextLookup(const TLocalizationManager& localization) {
  return [&localization](std::string_view key) { return localization.GetTextUTF8(key); };
}

inline QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

inline QStringList ToQStringList(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list.append(QString::fromStdString(text));
  return list;
}

}  // namespace vzdia
