/*
 * Builds the about box texts from three sources: the file version string, QSettings overrides with
 * built-in fallbacks, and library versions queried at run time.
 */
#include "app/AboutInfo.h"

#include <QSettings>
#include <QtGlobal>

#include "data/Localization.h"
#include "data/SqlDatabase.h"

namespace vzdia {

std::string AboutVersionLine(std::string_view fileVersion) {
  const std::size_t dot = fileVersion.rfind('.');
  const std::string_view version =
      dot == std::string_view::npos ? fileVersion : fileVersion.substr(0, dot);
  const std::string_view build =
      dot == std::string_view::npos ? std::string_view("0") : fileVersion.substr(dot + 1);
  return "ORVEL TARVIK VZ Diaphragm " + std::string(version) + " (Build " + std::string(build) +
         ")";
}

QString MakerWebAddress(const TLocalization& localization, const QSettings& settings) {
  const QString set = settings.value(QStringLiteral("About/MakerWebAddress")).toString();
  // A non-empty setting wins over the locale's homepage, which in turn wins over the fixed
  // address.
  if (!set.isEmpty()) return set;
  if (!localization.MarkOrg().Homepage.isEmpty()) return localization.MarkOrg().Homepage;
  return QStringLiteral("https://www.example.com");
}

QString DeveloperWebAddress(const QSettings& settings) {
  const QString set = settings.value(QStringLiteral("About/DeveloperWebAddress")).toString();
  return set.isEmpty() ? QStringLiteral("https://www.tarvik.example") : set;
}

QString LibraryVersions() {
  QString versions = QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
  const std::string cipher = SqlCipherVersion();
  // The SQLCipher part is left out entirely when the version comes back empty.
  if (!cipher.empty()) versions += QStringLiteral(", SQLCipher ") + QString::fromStdString(cipher);
  return versions;
}

}  // namespace vzdia
