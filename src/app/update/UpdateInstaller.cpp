/*
 * Installs a set of staged files into a program folder so that either every target is replaced or
 * the folder is put back as it was. InstallFiles resolves the folder and checks every path, then
 * hands each file to a TTransaction. Add copies the file beside its target and flushes it to the
 * disk. Commit then keeps each old file aside and renames the new one over it. If Add or Commit
 * throws, the destructor rolls back every step in reverse and removes the folders it made; after a
 * full commit the kept old files are deleted.
 */
#include "app/update/UpdateInstaller.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <system_error>

#include "app/update/UpdateControl.h"

namespace vzdia::update {

namespace fs = std::filesystem;

namespace {

// Builds a hidden name beside target: "bin/tool" with kind "new" in process 1234 becomes
// "bin/.tool.vzdia-new-1234-1". The shared atomic counter gives every call a new suffix.
fs::path SiblingName(const fs::path& target, const char* kind) {
  static std::atomic<unsigned> counter{0};
  return target.parent_path() / ("." + target.filename().string() + ".vzdia-" + kind + "-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// Compares components from the front. It is true when every non-empty component of folder matches
// the component at the same position in path, so a path equal to folder counts as inside and a
// path shorter than folder is outside.
bool IsInside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// Flushes the file's data to the disk, so it is there before any rename puts it in place.
void SyncFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EUpdateFailed("Cannot open " + path.string());
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) throw EUpdateFailed("Cannot write " + path.string() + " to the disk");
}

struct TStep {
  const TStagedFile* File = nullptr;
  fs::path Target;
  fs::path Prepared;                 // the new file beside the target
  std::optional<fs::path> Previous;  // the kept previous file
  // Set once the rename over Target succeeded; RollBack then puts Previous back, or deletes the
  // new Target when there was no previous file.
  bool Replaced = false;
};

class TTransaction {
 public:
  explicit TTransaction(fs::path folder) : folder_(std::move(folder)) {}
  ~TTransaction() {
    if (!committed_) RollBack();
  }

  void Add(const TStagedFile& file) {
    TStep step;
    step.File = &file;
    step.Target = folder_ / CheckedRelativePath(file.Path);
    // Resolves symbolic links in the existing part of the parent, so a link that leads outside
    // folder_ is caught before anything is written.
    const fs::path real = fs::weakly_canonical(step.Target.parent_path());
    if (!IsInside(real, folder_))
      throw EUpdateRefused("The path \"" + file.Path + "\" leads out of the program folder");
    MakeFolders(step.Target.parent_path());
    step.Prepared = SiblingName(step.Target, "new");
    std::error_code ec;
    steps_.push_back(step);  // removed on roll-back even when the copy fails half way
    fs::copy_file(file.Source, step.Prepared, ec);
    if (ec) throw EUpdateFailed("Cannot write " + step.Prepared.string() + ": " + ec.message());
    // A new file gets 0644, or 0755 when it is executable; an existing regular target passes on
    // its own permissions instead.
    fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read;
    if (file.Executable)
      perms |= fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::file_status old = fs::symlink_status(step.Target, ec);
    if (!ec && fs::is_regular_file(old)) perms = old.permissions();
    fs::permissions(step.Prepared, perms, ec);
    SyncFile(step.Prepared);
  }

  void Commit() {
    for (TStep& step : steps_) {
      std::error_code ec;
      const fs::file_status old = fs::symlink_status(step.Target, ec);
      if (!ec && fs::exists(old) && !fs::is_directory(old)) {
        const fs::path previous = SiblingName(step.Target, "old");
        // A hard link keeps the old file under a second name without copying it. Where the file
        // system refuses the link, the file is copied instead, and a symbolic link is copied as a
        // link.
        fs::create_hard_link(step.Target, previous, ec);
        if (ec) {
          ec.clear();
          fs::copy(step.Target, previous, fs::copy_options::copy_symlinks, ec);
        }
        if (ec) throw EUpdateFailed("Cannot keep " + step.Target.string() + ": " + ec.message());
        step.Previous = previous;
      }
      fs::rename(step.Prepared, step.Target, ec);
      if (ec) throw EUpdateFailed("Cannot replace " + step.Target.string() + ": " + ec.message());
      step.Replaced = true;
    }
    // Marked committed before the cleanup so the destructor no longer rolls back; failures to
    // remove a kept file are ignored.
    committed_ = true;
    for (const TStep& step : steps_) {
      std::error_code ec;
      if (step.Previous) fs::remove(*step.Previous, ec);
    }
  }

 private:
  void MakeFolders(const fs::path& folder) {
    // Walks up until it meets folder_ or an existing entry, then creates folders on the way back
    // down. madeFolders_ thus lists parents before children, and RollBack removes them deepest
    // first.
    if (folder == folder_ || fs::exists(fs::symlink_status(folder))) return;
    MakeFolders(folder.parent_path());
    std::error_code ec;
    fs::create_directory(folder, ec);
    if (ec) throw EUpdateFailed("Cannot make the folder " + folder.string() + ": " + ec.message());
    madeFolders_.push_back(folder);
  }

  void RollBack() noexcept {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
      std::error_code ec;
      if (it->Replaced) {
        if (it->Previous)
          fs::rename(*it->Previous, it->Target, ec);
        else
          fs::remove(it->Target, ec);
      } else {
        // A step that was not yet replaced may still hold a kept previous file from a rename that
        // failed; both leftovers are deleted.
        fs::remove(it->Prepared, ec);
        if (it->Previous) fs::remove(*it->Previous, ec);
      }
    }
    for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) {
      std::error_code ec;
      fs::remove(*it, ec);
    }
  }

  fs::path folder_;
  std::vector<TStep> steps_;
  std::vector<fs::path> madeFolders_;
  bool committed_ = false;
};

}  // namespace

void InstallFiles(const fs::path& folder, const std::vector<TStagedFile>& files) {
  std::error_code ec;
  // The canonical folder makes IsInside compare against a path whose links are resolved.
  const fs::path real = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(real))
    throw EUpdateFailed("The folder " + folder.string() + " does not exist");
  // Every path is checked before any file is touched, so one bad path refuses the whole set and
  // leaves the folder unchanged.
  for (const TStagedFile& file : files) CheckedRelativePath(file.Path);
  TTransaction transaction(real);
  for (const TStagedFile& file : files) transaction.Add(file);
  transaction.Commit();
}

}  // namespace vzdia::update
