#pragma once

// Recovery copies of unsaved work. While a project has unsaved changes the main window writes
// its bytes here (atomically) every two minutes; a save, New, Open or a normal close removes
// the copy. A copy whose program is no longer running (it crashed or was killed) is an orphan
// that the next start offers to restore.
//
// Each running program holds a lock file in the folder (QLockFile: a lock whose process is gone
// is stale); its copy is <id>.dia with <id>.info (the project's file name and when the copy
// was written).

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLockFile;

namespace vzdia {

class TRecoveryStore {
 public:
  struct TCopy {
    QString Id;
    QString OriginalFile;  // empty for a project that was never saved
    QDateTime Written;     // UTC
  };

  // Creates the folder when needed. An empty folder disables the store.
  explicit TRecoveryStore(const QString& folder);
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  bool Enabled() const { return lock_ != nullptr; }
  const QString& Folder() const { return folder_; }

  // Writes this program's copy; throws EWriteError when it cannot.
  void Write(const std::vector<std::uint8_t>& bytes, const QString& originalFile);
  // Removes this program's copy (nothing when there is none).
  void Remove();
  bool HasCopy() const;

  // Copies of programs that no longer run, newest first.
  std::vector<TCopy> FindOrphans() const;
  std::vector<std::uint8_t> Read(const TCopy& copy) const;
  void Discard(const TCopy& copy) const;

 private:
  QString PathOf(const QString& id, const char* extension) const;

  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace vzdia
