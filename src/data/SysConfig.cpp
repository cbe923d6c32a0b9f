/*
 * Finds the program's folders and files, the system language and localized file names, and counts
 * the running copies of the program. Folder lookup starts at the executable's folder. The data
 * folder moves to a share/vzdia tree only when the program sits in a lib/vzdia folder without its
 * own db folder. Each TRunningInstance keeps an exclusively locked file in a folder shared by
 * copies started from the same program folder. Count tallies the files whose lock is still held
 * and deletes the rest, and InstanceCount answers -1 until SetCurrentInstance registers an
 * instance.
 */
#include "data/SysConfig.h"

#include "data/LocalizationManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vzdia {

namespace fs = std::filesystem;

namespace {

const TRunningInstance* currentInstance = nullptr;

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

[[noreturn]] void ThrowOSError(const std::string& what) {
  throw EOSError(what + ": " + std::strerror(errno));
}

void CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw EOSError("Cannot create " + folder.string() + ": " + ec.message());
}

int OpenLocked(const std::string& file, int lockMode) {
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) ThrowOSError("Cannot open " + file);
  if (::flock(fd, lockMode) != 0) {
    // close may change errno, so the flock error is saved and restored for ThrowOSError's message.
    int error = errno;
    ::close(fd);
    errno = error;
    ThrowOSError("Cannot lock " + file);
  }
  return fd;
}

// True when some process holds the lock of the file; a file nobody holds is a leftover of
// a copy that ended abnormally and is removed.
bool IsHeldByRunningCopy(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // removed meanwhile by its owner or another counter
  // The non-blocking exclusive lock fails with EWOULDBLOCK only when another open file holds a
  // lock on it. The calling copy's own file counts as held too, because flock locks belong to the
  // open file and this descriptor is a separate one.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!held) ::unlink(file.c_str());
  ::close(fd);
  return held;
}

std::string CodeOrName(const QString& code) {
  return code.toStdString();
}

}  // namespace

std::string TempDir() {
  return WithSlash(QDir::tempPath().toStdString());
}

std::string AppDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithSlash(fs::current_path().string());
  return WithSlash(exe.parent_path().string());
}

TProgramFolders ProgramFolders(const fs::path& programDir) {
  const fs::path programs = programDir.empty() ? fs::path(".") : programDir.lexically_normal();
  // "/usr/lib/vzdia/" normalizes to "/usr/lib/vzdia/", whose last name is empty.
  const fs::path folder = programs.has_filename() ? programs : programs.parent_path();
  // Every folder starts at the program folder except the third, which is its cad subfolder; a db
  // folder there settles the lookup.
  TProgramFolders folders{folder, folder, folder / "cad", false};
  std::error_code ec;
  if (fs::is_directory(folder / "db", ec)) return folders;
  // Example: /usr/lib/vzdia gives /usr/share/vzdia as the data folder, used only if that folder
  // holds a db folder.
  if (folder.filename() != "vzdia" || folder.parent_path().filename() != "lib") return folders;
  const fs::path data = folder.parent_path().parent_path() / "share" / "vzdia";
  if (!fs::is_directory(data / "db", ec)) return folders;
  folders.Data = data;
  folders.Packaged = true;
  return folders;
}

TProgramFolders ProgramFolders() {
  return ProgramFolders(fs::path(AppDir()));
}

std::string DocDir() {
  return WithSlash(ProgramFolders().Doc().string());
}
std::string LocaleDBFile() {
  return (ProgramFolders().Db() / "Locale.db").string();
}
std::string DataDBFile() {
  return (ProgramFolders().Db() / "Data.db").string();
}
std::string DatabaseConfFile() {
  return (ProgramFolders().Db() / "database.conf").string();
}

std::string RegistryKey() {
  return std::string(kSettingsOrganization) + "/" + kSettingsApplication;
}

std::string OSLanguage() {
  return CodeOrName(QLocale::languageToCode(QLocale::system().language()));
}

std::string OSCountry() {
  return CodeOrName(QLocale::territoryToCode(QLocale::system().territory()));
}

std::string FindLocalizedFile(const std::string& directory, const std::string& name,
                              const std::string& extension, const std::string& localeName,
                              const std::string& languageCode) {
  const fs::path dir(directory);
  const std::string exact = name + "_" + localeName + extension;
  // Example with name Help, extension .pdf, locale DE-AT and language DE: first Help_DE-AT.pdf,
  // then any Help_DE*.pdf, then Help_EN.pdf, else an empty string. directory must end in a slash,
  // since the result is built by joining strings.
  if (fs::is_regular_file(dir / exact)) return directory + exact;

  // Same order as the folder listing, so "the first file the file system reports".
  const std::string prefix = name + "_" + languageCode;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string file = entry.path().filename().string();
    if (entry.is_regular_file() && file.size() >= prefix.size() + extension.size() &&
        file.starts_with(prefix) && file.ends_with(extension))
      return directory + file;
  }

  const std::string english = name + "_EN" + extension;
  if (fs::is_regular_file(dir / english)) return directory + english;
  return "";
}

std::string FindLocalizedFile(const TLocalizationManager& localization,
                              const std::string& directory, const std::string& name,
                              const std::string& extension) {
  // GetLocaleInfo throws EArgumentError when no locale is selected, so a locale must be set before
  // this is called.
  return FindLocalizedFile(directory, name, extension,
                           localization.GetLocaleInfo(TLocalizationManager::liLocaleName),
                           localization.GetLocaleInfo(TLocalizationManager::liLanguageCode));
}

// ---- TRunningInstance ----

std::string TRunningInstance::DefaultRuntimeBase() {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? TempDir() : WithSlash(runtime.toStdString());
}

TRunningInstance::TRunningInstance(const std::string& appDir, const std::string& runtimeBase) {
  try {
    Register(appDir, runtimeBase);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the descriptors opened so far
    // are closed here.
    if (ownFd_ >= 0) ::close(ownFd_);
    if (markerFd_ >= 0) ::close(markerFd_);
    throw;
  }
}

void TRunningInstance::Register(const std::string& appDir, const std::string& runtimeBase) {
  fs::path base = fs::path(runtimeBase) / kInstanceMarkerName;
  QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(appDir), QCryptographicHash::Sha1);
  // Copies started from the same program folder share this folder, named by the first 16 hex
  // digits of the SHA-1 of appDir.
  fs::path folder = base / hash.toHex().left(16).toStdString();
  CreateFolder(folder);
  folder_ = WithSlash(folder.string());

  markerFd_ = OpenLocked((base / (std::string(kInstanceMarkerName) + ".lock")).string(), LOCK_SH);

  // Lock the file under a name the counters ignore, then publish it by renaming, so no
  // counter can see it unlocked and take it for a leftover.
  std::string pending = folder_ + "pending-XXXXXX";
  std::vector<char> buffer(pending.begin(), pending.end());
  buffer.push_back('\0');
  // mkostemp replaces the six X characters in the buffer with unique ones, which is why it needs a
  // writable copy of the string.
  ownFd_ = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (ownFd_ < 0) ThrowOSError("Cannot create an instance file in " + folder_);
  pending = buffer.data();
  if (::flock(ownFd_, LOCK_EX) != 0) {
    ::unlink(pending.c_str());
    ThrowOSError("Cannot lock " + pending);
  }
  // Example: pending-ab12CD under pid 4242 becomes instance-ab12CD-4242.lock; the random part
  // keeps names unique even when a pid is reused.
  ownFile_ = folder_ + "instance-" + pending.substr(pending.size() - 6) + "-" +
             std::to_string(::getpid()) + ".lock";
  if (::rename(pending.c_str(), ownFile_.c_str()) != 0) {
    ::unlink(pending.c_str());
    ThrowOSError("Cannot register the running instance in " + folder_);
  }
}

TRunningInstance::~TRunningInstance() {
  // The file is unlinked before its descriptor is closed, so no counter finds it after the lock is
  // gone.
  if (currentInstance == this) currentInstance = nullptr;
  ::unlink(ownFile_.c_str());
  ::close(ownFd_);
  ::close(markerFd_);
}

int TRunningInstance::Count() const {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const auto file = entry.path().filename().string();
    if (file.starts_with("instance-") && file.ends_with(".lock") &&
        IsHeldByRunningCopy(entry.path()))
      ++count;
  }
  return count;
}

void SetCurrentInstance(const TRunningInstance* instance) {
  currentInstance = instance;
}

int InstanceCount() {
  // -1 means no instance is registered, which differs from a count of zero.
  return currentInstance ? currentInstance->Count() : -1;
}

}  // namespace vzdia
