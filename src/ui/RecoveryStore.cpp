/*
 * Keeps one recovery copy per running program in a shared folder, named by a random id, next to a
 * lock file that the program holds for its lifetime. Write, Remove and HasCopy work only on this
 * program's own id and do nothing unless its lock was taken. FindOrphans, Read and Discard work on
 * the ids of other programs whose lock can be taken, which shows that their owner no longer runs.
 */
#include "ui/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <algorithm>

#include "model/AtomicFile.h"

namespace vzdia {

TRecoveryStore::TRecoveryStore(const QString& folder) : folder_(folder) {
  // If the folder is empty or cannot be created, the id stays empty and lock_ stays null, so
  // Enabled() is false for good.
  if (folder_.isEmpty() || !QDir().mkpath(folder_)) return;
  id_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  auto lock = std::make_unique<QLockFile>(PathOf(id_, ".lock"));
  // Age never makes the lock stale, so a program that runs for hours keeps its lock.
  lock->setStaleLockTime(0);
  // tryLock(0) does not wait; if it fails, the lock is dropped and the store stays disabled.
  if (lock->tryLock(0)) lock_ = std::move(lock);
}

TRecoveryStore::~TRecoveryStore() = default;

QString TRecoveryStore::PathOf(const QString& id, const char* extension) const {
  return folder_ + QLatin1Char('/') + id + QString::fromLatin1(extension);
}

void TRecoveryStore::Write(const std::vector<std::uint8_t>& bytes, const QString& originalFile) {
  if (!Enabled()) return;
  // The .dia is written before the .info, so an .info file never announces a copy that was not yet
  // written.
  WriteFileAtomically(PathOf(id_, ".dia").toStdString(), bytes);
  // The .info file has two lines: the project's file name (empty if never saved) and the UTC write
  // time in ISO format.
  const QByteArray info = originalFile.toUtf8() + '\n' +
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + '\n';
  WriteFileAtomically(PathOf(id_, ".info").toStdString(),
                      std::span(reinterpret_cast<const std::uint8_t*>(info.constData()),
                                static_cast<std::size_t>(info.size())));
}

void TRecoveryStore::Remove() {
  if (!Enabled()) return;
  QFile::remove(PathOf(id_, ".info"));
  QFile::remove(PathOf(id_, ".dia"));
}

bool TRecoveryStore::HasCopy() const {
  return Enabled() && QFileInfo::exists(PathOf(id_, ".dia"));
}

std::vector<TRecoveryStore::TCopy> TRecoveryStore::FindOrphans() const {
  std::vector<TCopy> copies;
  // This checks folder_ rather than Enabled(), so a store that could not take its own lock still
  // finds other programs' copies.
  if (folder_.isEmpty()) return copies;
  const QStringList infos =
      QDir(folder_).entryList({QStringLiteral("*.info")}, QDir::Files, QDir::Name);
  for (const QString& name : infos) {
    const QString id = QFileInfo(name).completeBaseName();
    if (id == id_ || !QFileInfo::exists(PathOf(id, ".dia"))) continue;
    // The owner still runs while its lock is held.
    QLockFile lock(PathOf(id, ".lock"));
    lock.setStaleLockTime(0);
    // A lock that can be taken has no living owner; it is released at once, because Discard
    // deletes the file later.
    if (!lock.tryLock(0)) continue;
    lock.unlock();
    QFile file(PathOf(id, ".info"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> lines = file.readAll().split('\n');
    TCopy copy;
    copy.Id = id;
    copy.OriginalFile = lines.size() > 0 ? QString::fromUtf8(lines[0]) : QString();
    // An .info file without a second line falls back to the .dia file's modification time,
    // converted to UTC.
    copy.Written = lines.size() > 1
                       ? QDateTime::fromString(QString::fromUtf8(lines[1]), Qt::ISODate)
                       : QFileInfo(PathOf(id, ".dia")).lastModified().toUTC();
    copies.push_back(copy);
  }
  std::sort(copies.begin(), copies.end(),
            [](const TCopy& a, const TCopy& b) { return a.Written > b.Written; });
  return copies;
}

std::vector<std::uint8_t> TRecoveryStore::Read(const TCopy& copy) const {
  return ReadWholeFile(PathOf(copy.Id, ".dia").toStdString());
}

void TRecoveryStore::Discard(const TCopy& copy) const {
  QFile::remove(PathOf(copy.Id, ".info"));
  QFile::remove(PathOf(copy.Id, ".dia"));
  // Unlike Remove, this also deletes the lock file, since the orphan's owner is gone.
  QFile::remove(PathOf(copy.Id, ".lock"));
}

}  // namespace vzdia
