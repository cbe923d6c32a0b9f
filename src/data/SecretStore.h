#pragma once

// Storage for secrets (the proxy password) outside the settings file. The system keychain
// backs it where one is available; callers see "unavailable" otherwise and keep the secret
// for the session only.

#include <QString>

namespace vzdia {

enum class TSecretStatus { Ok, NotFound, Unavailable };

struct TSecretResult {
  TSecretStatus Status = TSecretStatus::Unavailable;
  QString Secret;  // with Ok
  QString Error;   // with Unavailable: why, for the user
};

class ISecretStore {
 public:
  virtual ~ISecretStore() = default;
  virtual TSecretResult Read(const QString& name) = 0;
  // Stores the secret; an empty secret removes the entry. Ok or Unavailable.
  virtual TSecretResult Write(const QString& name, const QString& secret) = 0;
};

// The system keychain through QtKeychain (Secret Service or KWallet on Linux), entries under
// the given service name. Needs a QCoreApplication to run its jobs; without one, or without
// a keychain service, every call answers Unavailable.
class TKeychainSecretStore : public ISecretStore {
 public:
  explicit TKeychainSecretStore(QString service) : service_(std::move(service)) {}
  TSecretResult Read(const QString& name) override;
  TSecretResult Write(const QString& name, const QString& secret) override;

 private:
  QString service_;
};

}  // namespace vzdia
