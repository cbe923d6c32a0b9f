#pragma once

// What the about box shows: the version line from the program file's version, the web
// addresses of its two hot spots and the versions of the libraries in use.

#include <QString>

#include <string>
#include <string_view>

#include "app/ProgramVersion.h"

class QSettings;

namespace vzdia {

class TLocalization;

// "ORVEL TARVIK VZ Diaphragm 2.0.5 (Build 17)" for "2.0.5.17": the version without its last
// part, then the last part as the build.
std::string AboutVersionLine(std::string_view fileVersion);

// The maker's web site: the setting "About/MakerWebAddress", else the contact web address of
// the locale's organisation, else the maker's main site. The developer's: the setting
// "About/DeveloperWebAddress", else the developer's site.
QString MakerWebAddress(const TLocalization& localization, const QSettings& settings);
QString DeveloperWebAddress(const QSettings& settings);

// "Qt 6.4.2, SQLCipher 4.5.2 community".
QString LibraryVersions();

}  // namespace vzdia
