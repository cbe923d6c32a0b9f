/*
 * Implements the keychain store by running each QtKeychain job to its end in a local event loop
 * and turning the job's error into a TSecretStatus. Read and Write both return Unavailable before
 * doing anything when no QCoreApplication exists. Write uses a delete job for an empty secret and
 * a write job otherwise, and counts deleting an absent entry as success.
 */
#include "data/SecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

#include <qt6keychain/keychain.h>

namespace vzdia {

namespace {

// Runs a keychain job to its end; QtKeychain jobs report through the event loop.
void RunJob(QKeychain::Job& job) {
  // The job lives on the caller's stack or in the caller's unique_ptr, so it must not delete
  // itself when it finishes.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);  // never a plain-text copy in a settings file
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
}

TSecretResult NoEventLoop() {
  return {TSecretStatus::Unavailable,
          {},
          QStringLiteral("The system keychain cannot be used without an application object")};
}

TSecretResult Failed(const QKeychain::Job& job) {
  return {TSecretStatus::Unavailable,
          {},
          QStringLiteral("The system keychain is not available: ") + job.errorString()};
}

}  // namespace

TSecretResult TKeychainSecretStore::Read(const QString& name) {
  if (!QCoreApplication::instance()) return NoEventLoop();
  QKeychain::ReadPasswordJob job(service_);
  job.setKey(name);
  RunJob(job);
  if (job.error() == QKeychain::NoError) return {TSecretStatus::Ok, job.textData(), {}};
  if (job.error() == QKeychain::EntryNotFound) return {TSecretStatus::NotFound, {}, {}};
  return Failed(job);
}

TSecretResult TKeychainSecretStore::Write(const QString& name, const QString& secret) {
  if (!QCoreApplication::instance()) return NoEventLoop();
  std::unique_ptr<QKeychain::Job> job;
  if (secret.isEmpty()) {
    job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
  } else {
    auto write = std::make_unique<QKeychain::WritePasswordJob>(service_);
    write->setTextData(secret);
    job = std::move(write);
  }
  job->setKey(name);
  RunJob(*job);
  // Removing an entry that was never stored still counts as Ok, so clearing a secret twice does
  // not report Unavailable.
  bool removedNothing = secret.isEmpty() && job->error() == QKeychain::EntryNotFound;
  if (job->error() == QKeychain::NoError || removedNothing) return {TSecretStatus::Ok, {}, {}};
  return Failed(*job);
}

}  // namespace vzdia
