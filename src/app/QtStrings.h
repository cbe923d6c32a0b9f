#pragma once

// The texts of src/app (UTF-8 std::string) as Qt strings, for the windows and the reports.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vzdia {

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
