#pragma once

// The user's options, kept with QSettings (native format) under organisation "Orvel",
// application "TARVIK VZ Diaphragm V2", group "Options". Booleans are stored as 0/1
// integers, numbers as readable numbers (GridRes of an older version, an 8-byte little-endian
// double, is still read), strings as strings. Save writes the keys the program owns and keeps
// every other group and key; the online update's control file address is written only when
// the program changed it, so that one written by another program meanwhile stays.
//
// The proxy password never goes into the settings file: it is kept in the secret store
// (the system keychain). Where no store is available it lives for the session only and
// ProxyPasswordStored() says so. A plain-text value left in the file by an older version
// is read once and moved to the store at the next Save.
//
// Every setter stores and notifies only when the value differs; wrap several changes in
// BeginUpdate/EndUpdate for one notification.

#include <QString>
#include <QStringList>

#include <memory>

#include "data/SecretStore.h"
#include "engine/Exceptions.h"
#include "model/BxObservedObject.h"

class QSettings;

namespace vzdia {

class TOptionReader;

// The user's settings of this program (the real ones; tests use their own QSettings).
std::unique_ptr<QSettings> OpenUserSettings();

struct TAppOptionValues {
  bool OpenLastProject = false;
  QString LastProjectFile;
  QString Language;
  bool AutoSearchUpdate = false;
  bool UseProxy = false;
  QString ProxyAddress;
  QString ProxyUser;
  QString ProxyPassword;
  bool ShowDisclaimer = true;
  bool SnapToGrid = true;
  double GridRes = 120.0;  // inches
  bool ImperialUnits = true;
  // The reports' paper, "A4" or "Letter"; empty: the paper of the language's country.
  QString Paper;
  // Address of the online update's control file (group "OnlineUpdate"); empty: none.
  QString UpdateAddress;
};

class TAppOptions : public TBxObservedObject {
 public:
  static constexpr const char* kGroup = "Options";
  static constexpr const char* kUpdateGroup = "OnlineUpdate";
  static constexpr const char* kUpdateAddressKey = "OnlineUpdate/ControlFile";
  static constexpr const char* kProxyPasswordSecret = "ProxyPassword";

  // secrets may be null (no store: the proxy password is kept for the session only); it
  // must outlive the options.
  explicit TAppOptions(ISecretStore* secrets = nullptr);

  // Reads all options; defaults when the file cannot be read or the group does not exist, a
  // missing value gives its default, and so does a value of the wrong kind ("yes" or a word
  // where a number belongs; Booleans read 0/1 and true/false). Never throws: returns a note
  // for every file or value that gave defaults, for the program to show on stderr.
  QStringList Load(QSettings& settings);
  // Writes all options; a failure to write is not reported.
  void Save(QSettings& settings);
  // All defaults except Language, then one notification.
  void SetDefaults();

  bool OpenLastProject() const { return v_.OpenLastProject; }
  const QString& LastProjectFile() const { return v_.LastProjectFile; }
  const QString& Language() const { return v_.Language; }
  bool AutoSearchUpdate() const { return v_.AutoSearchUpdate; }
  bool UseProxy() const { return v_.UseProxy; }
  const QString& ProxyAddress() const { return v_.ProxyAddress; }
  const QString& ProxyUser() const { return v_.ProxyUser; }
  const QString& ProxyPassword() const { return v_.ProxyPassword; }
  bool ShowDisclaimer() const { return v_.ShowDisclaimer; }
  bool SnapToGrid() const { return v_.SnapToGrid; }
  double GridRes() const { return v_.GridRes; }
  bool ImperialUnits() const { return v_.ImperialUnits; }
  const QString& Paper() const { return v_.Paper; }
  const QString& UpdateAddress() const { return v_.UpdateAddress; }

  void SetOpenLastProject(bool value) { Set(v_.OpenLastProject, value); }
  void SetLastProjectFile(const QString& value) { Set(v_.LastProjectFile, value); }
  void SetLanguage(const QString& value) { Set(v_.Language, value); }
  void SetAutoSearchUpdate(bool value) { Set(v_.AutoSearchUpdate, value); }
  void SetUseProxy(bool value) { Set(v_.UseProxy, value); }
  void SetProxyAddress(const QString& value) { Set(v_.ProxyAddress, value); }
  void SetProxyUser(const QString& value) { Set(v_.ProxyUser, value); }
  void SetProxyPassword(const QString& value);
  void SetShowDisclaimer(bool value) { Set(v_.ShowDisclaimer, value); }
  void SetSnapToGrid(bool value) { Set(v_.SnapToGrid, value); }
  void SetGridRes(double value) { Set(v_.GridRes, value); }
  void SetImperialUnits(bool value) { Set(v_.ImperialUnits, value); }
  void SetPaper(const QString& value) { Set(v_.Paper, value); }
  void SetUpdateAddress(const QString& value) { Set(v_.UpdateAddress, value); }

  // False while a proxy password is set that the secret store has not taken (no keychain,
  // or not saved yet): it is then known to this session only. ProxyPasswordStoreError says
  // why the last attempt failed.
  bool ProxyPasswordStored() const { return !proxyPasswordDirty_ || v_.ProxyPassword.isEmpty(); }
  const QString& ProxyPasswordStoreError() const { return proxyPasswordStoreError_; }

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
  QString LoadProxyPassword(TOptionReader& read, const QSettings& settings);
  TSecretResult ReadSecret() const;
  void SaveProxyPassword(QSettings& settings);

  ISecretStore* secrets_;
  TAppOptionValues v_;

  bool proxyPasswordDirty_ = false;
  // The control file address as read, to tell whether this program changed it.
  QString loadedUpdateAddress_;
  QString proxyPasswordStoreError_;
};

}  // namespace vzdia
