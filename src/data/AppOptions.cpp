#include "data/AppOptions.h"

#include <QSettings>
#include <QtEndian>

#include <cstring>

#include "data/SysConfig.h"

namespace vzdia {

namespace {

const QString kOpenLastProject = QStringLiteral("OpenLastProject");
const QString kLastProjectFile = QStringLiteral("LastProjectFile");
const QString kLanguage = QStringLiteral("Language");
const QString kAutoSearchUpdate = QStringLiteral("AutoSearchUpdate");
const QString kUseProxy = QStringLiteral("UseProxy");
const QString kProxyAddress = QStringLiteral("ProxyAddress");
const QString kProxyUser = QStringLiteral("ProxyUser");
const QString kProxyPassword = QStringLiteral("ProxyPassword");
const QString kShowDisclaimer = QStringLiteral("ShowDisclaimer");
const QString kSnapToGrid = QStringLiteral("SnapToGrid");
const QString kGridRes = QStringLiteral("GridRes");
const QString kImperialUnits = QStringLiteral("ImperialUnits");

[[noreturn]] void WrongType(const QString& name) {
  throw ERegistryException("Invalid data type for '" + name.toStdString() + "'");
}

// Reads with defaults; a value of another type than the one written throws. The native
// format on Linux keeps no integer type, so an integer is any text that reads as one.
bool ReadBoolDef(const QSettings& settings, const QString& name, bool defaultValue) {
  if (!settings.contains(name)) return defaultValue;
  QVariant value = settings.value(name);
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toLongLong() != 0;
    case QMetaType::QString: {
      bool ok = false;
      qlonglong number = value.toString().trimmed().toLongLong(&ok);
      if (!ok) WrongType(name);
      return number != 0;
    }
    default:
      WrongType(name);
  }
}

QString ReadStringDef(const QSettings& settings, const QString& name, const QString& defaultValue) {
  if (!settings.contains(name)) return defaultValue;
  QVariant value = settings.value(name);
  if (value.typeId() != QMetaType::QString) WrongType(name);
  return value.toString();
}

double ReadFloatDef(const QSettings& settings, const QString& name, double defaultValue) {
  if (!settings.contains(name)) return defaultValue;
  QVariant value = settings.value(name);
  QByteArray bytes = value.toByteArray();
  if (value.typeId() != QMetaType::QByteArray || bytes.size() != sizeof(double)) WrongType(name);
  return qFromLittleEndian<double>(bytes.constData());
}

QByteArray DoubleBytes(double value) {
  QByteArray bytes(sizeof(double), '\0');
  qToLittleEndian<double>(value, bytes.data());
  return bytes;
}

QString NoStoreMessage() {
  return QStringLiteral("No keychain is available");
}

void WriteBool(QSettings& settings, const QString& name, bool value) {
  settings.setValue(name, value ? 1 : 0);
}

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QString::fromUtf8(kSettingsOrganization),
                                     QString::fromUtf8(kSettingsApplication));
}

TAppOptions::TAppOptions(ISecretStore* secrets) : secrets_(secrets) {}

void TAppOptions::SetDefaults() {
  TAppOptionValues defaults;
  defaults.Language = v_.Language;
  defaults.UpdateAddress = v_.UpdateAddress;
  if (defaults.ProxyPassword != v_.ProxyPassword) proxyPasswordDirty_ = true;
  v_ = defaults;
  Changed();
}

void TAppOptions::SetProxyPassword(const QString& value) {
  if (v_.ProxyPassword == value) return;
  proxyPasswordDirty_ = true;
  Set(v_.ProxyPassword, value);
}

void TAppOptions::Load(QSettings& settings) {
  const QString updateAddress =
      settings.value(QString::fromUtf8(kUpdateAddressKey)).toString().trimmed();
  if (settings.status() != QSettings::NoError ||
      !settings.childGroups().contains(QString::fromUtf8(kGroup))) {
    v_.UpdateAddress = updateAddress;
    SetDefaults();
    return;
  }
  settings.beginGroup(QString::fromUtf8(kGroup));
  TAppOptionValues loaded;
  try {
    loaded.OpenLastProject = ReadBoolDef(settings, kOpenLastProject, false);
    loaded.LastProjectFile = ReadStringDef(settings, kLastProjectFile, {});
    loaded.Language = ReadStringDef(settings, kLanguage, {});
    loaded.AutoSearchUpdate = ReadBoolDef(settings, kAutoSearchUpdate, false);
    loaded.UseProxy = ReadBoolDef(settings, kUseProxy, false);
    loaded.ProxyAddress = ReadStringDef(settings, kProxyAddress, {});
    loaded.ProxyUser = ReadStringDef(settings, kProxyUser, {});
    loaded.ProxyPassword = LoadProxyPassword(settings);
    loaded.ShowDisclaimer = ReadBoolDef(settings, kShowDisclaimer, true);
    loaded.SnapToGrid = ReadBoolDef(settings, kSnapToGrid, true);
    loaded.GridRes = ReadFloatDef(settings, kGridRes, loaded.GridRes);
    loaded.ImperialUnits = ReadBoolDef(settings, kImperialUnits, true);
  } catch (...) {
    settings.endGroup();
    throw;
  }
  settings.endGroup();
  loaded.UpdateAddress = updateAddress;
  v_ = loaded;
  Changed();
}

QString TAppOptions::LoadProxyPassword(QSettings& settings) {
  // A plain-text value from an older version wins once; Save moves it to the store.
  if (settings.contains(kProxyPassword)) {
    proxyPasswordDirty_ = true;
    return ReadStringDef(settings, kProxyPassword, {});
  }
  TSecretResult stored = ReadSecret();
  proxyPasswordStoreError_ = stored.Error;
  if (stored.Status == TSecretStatus::Unavailable) return v_.ProxyPassword;  // this session's
  proxyPasswordDirty_ = false;
  return stored.Secret;
}

TSecretResult TAppOptions::ReadSecret() const {
  if (!secrets_) return {TSecretStatus::Unavailable, {}, NoStoreMessage()};
  return secrets_->Read(QString::fromUtf8(kProxyPasswordSecret));
}

void TAppOptions::Save(QSettings& settings) {
  settings.beginGroup(QString::fromUtf8(kGroup));
  WriteBool(settings, kOpenLastProject, v_.OpenLastProject);
  settings.setValue(kLastProjectFile, v_.LastProjectFile);
  settings.setValue(kLanguage, v_.Language);
  WriteBool(settings, kAutoSearchUpdate, v_.AutoSearchUpdate);
  WriteBool(settings, kUseProxy, v_.UseProxy);
  settings.setValue(kProxyAddress, v_.ProxyAddress);
  settings.setValue(kProxyUser, v_.ProxyUser);
  SaveProxyPassword(settings);
  WriteBool(settings, kShowDisclaimer, v_.ShowDisclaimer);
  WriteBool(settings, kSnapToGrid, v_.SnapToGrid);
  settings.setValue(kGridRes, DoubleBytes(v_.GridRes));
  WriteBool(settings, kImperialUnits, v_.ImperialUnits);
  settings.endGroup();
  if (v_.UpdateAddress.isEmpty())
    settings.remove(QString::fromUtf8(kUpdateAddressKey));
  else
    settings.setValue(QString::fromUtf8(kUpdateAddressKey), v_.UpdateAddress);
  settings.sync();
}

void TAppOptions::SaveProxyPassword(QSettings& settings) {
  settings.remove(kProxyPassword);
  if (!proxyPasswordDirty_) return;
  TSecretResult result =
      secrets_ ? secrets_->Write(QString::fromUtf8(kProxyPasswordSecret), v_.ProxyPassword)
               : TSecretResult{TSecretStatus::Unavailable, {}, NoStoreMessage()};
  proxyPasswordStoreError_ = result.Error;
  if (result.Status == TSecretStatus::Ok) proxyPasswordDirty_ = false;
}

}  // namespace vzdia
