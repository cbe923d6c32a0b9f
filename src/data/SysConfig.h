#pragma once

// Process-wide services: the program's folders and files, the user's regional language and
// country, the lookup of a document in the user's language, and the running-instance
// marker and counter of an installation.
//
// Paths are UTF-8 with "/" separators; folders end with "/". The program folder is the
// folder of the executable; ProgramFolders() tells where its db/, doc/, resources/ and cad/ are.

#include <filesystem>
#include <string>

#include "engine/Exceptions.h"

namespace vzdia {

class TLocalizationManager;

// An operating-system call failed; the message carries the system's error text.
VZDIA_DECLARE_EXCEPTION(EOSError, Exception);

// Where the program's files are, in one of two layouts:
// - one program folder (the build tree's bin/, `cmake --install`, a folder an online update
//   was installed into): the executables with db/, doc/, resources/ and cad/ beside them;
// - the installed package: the executables and cad/ (the DWG converter and its Node.js, which
//   are platform-specific) in PREFIX/lib/vzdia, db/, doc/ and resources/ in PREFIX/share/vzdia.
//   These files belong to the package manager, which alone changes them.
struct TProgramFolders {
  std::filesystem::path Programs;  // the executables
  std::filesystem::path Data;      // db/, doc/, resources/
  std::filesystem::path Cad;       // the DWG converter
  bool Packaged = false;           // the installed package's layout

  std::filesystem::path Db() const { return Data / "db"; }
  std::filesystem::path Doc() const { return Data / "doc"; }
  std::filesystem::path Resources() const { return Data / "resources"; }
};

// The folders of the program whose executables are in programDir: the package's layout when
// programDir is PREFIX/lib/vzdia without db/ and PREFIX/share/vzdia/db exists, else the one
// program folder. The only place that decides where the program's files are.
TProgramFolders ProgramFolders(const std::filesystem::path& programDir);
// The folders of the running program (of AppDir()).
TProgramFolders ProgramFolders();

std::string TempDir();
std::string AppDir();
std::string DocDir();
std::string LocaleDBFile();
std::string DataDBFile();
// INI file with the database keys: [Data] key=..., [Locale] key=...
std::string DatabaseConfFile();

// Where the user options are kept (QSettings organisation and application names).
inline constexpr const char* kSettingsOrganization = "Orvel";
inline constexpr const char* kSettingsApplication = "TARVIK VZ Diaphragm V2";
// "Orvel/TARVIK VZ Diaphragm V2"
std::string RegistryKey();

// Two-letter ISO 639 language ("en") and ISO 3166 country ("US") of the user's locale;
// whatever the system reports when it has no two-letter code (as "C" for the C locale).
std::string OSLanguage();
std::string OSCountry();

// The document name_<locale><ext>, else the first name_<language>*<ext> the folder lists,
// else name_EN<ext> when it exists, else "". directory ends with "/".
std::string FindLocalizedFile(const std::string& directory, const std::string& name,
                              const std::string& extension, const std::string& localeName,
                              const std::string& languageCode);
// The same for the current locale of the localization (which must have one selected).
std::string FindLocalizedFile(const TLocalizationManager& localization,
                              const std::string& directory, const std::string& name,
                              const std::string& extension);

inline constexpr const char* kInstanceMarkerName = "TARVIKVZDia2";

// Registers this process as a running copy of the installation in appDir for as long as
// the object lives, and marks "some copy is running" for installers.
//
// Each running copy holds an exclusive lock on a file of its own in a per-installation
// runtime folder; the count is the number of such locks actually held, so it is exact
// under concurrent starts and a copy that crashed (its lock released by the kernel) is not
// counted. A shared lock on <runtime>/TARVIKVZDia2/TARVIKVZDia2.lock is the marker that
// installers can test with `flock -n -x`. Throws EOSError when the files cannot be created.
class TRunningInstance {
 public:
  explicit TRunningInstance(const std::string& appDir = AppDir(),
                            const std::string& runtimeBase = DefaultRuntimeBase());
  ~TRunningInstance();
  TRunningInstance(const TRunningInstance&) = delete;
  TRunningInstance& operator=(const TRunningInstance&) = delete;

  // Running copies of this installation, this one included. Removes files left by copies
  // that ended without unregistering.
  int Count() const;
  const std::string& InstanceFolder() const { return folder_; }

  // $XDG_RUNTIME_DIR or the system's equivalent.
  static std::string DefaultRuntimeBase();

 private:
  void Register(const std::string& appDir, const std::string& runtimeBase);

  std::string folder_;
  std::string ownFile_;
  int ownFd_ = -1;
  int markerFd_ = -1;
};

// The process-wide registration made by the main program (nullptr before and after).
void SetCurrentInstance(const TRunningInstance* instance);
// Running copies of this installation, -1 when this process has not registered.
int InstanceCount();

}  // namespace vzdia
