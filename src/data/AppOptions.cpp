/*
 * Reads and writes the user's options through QSettings and the proxy password through the secret
 * store. Load reads the top-level update address first. It then either applies defaults or reads
 * each key of the options group through TOptionReader, which returns the given default and adds a
 * note for a value of the wrong kind. Save writes the owned keys back, writes the update address
 * only when it differs from the last one read or written, and hands the password to the store.
 * proxyPasswordDirty_ ties the two together: it is set when the password changes or comes from the
 * file, and cleared when the store returns or accepts it.
 */
#include "data/AppOptions.h"

#include <QLocale>
#include <QSettings>
#include <QtEndian>

#include <cmath>
#include <cstring>

#include "data/SysConfig.h"

namespace vzdia {

namespace {

// Key names inside the Options group; they must match the names in the settings file.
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
const QString kPaper = QStringLiteral("Paper");

QString NoStoreMessage() {
  return QStringLiteral("No keychain is available");
}

// Written as 1/0 integers, which Bool reads back either as an integer or as the text "1" or "0".
void WriteBool(QSettings& settings, const QString& name, bool value) {
  settings.setValue(name, value ? 1 : 0);
}

}  // namespace

// The values of the options group read so far, and a note for each value that gave its
// default instead: a value of another kind than the option's (a word where a number belongs,
// "yes" for a Boolean) never stops the program.
class TOptionReader {
 public:
  TOptionReader(const QSettings& settings, QStringList& notes)
      : settings_(settings), notes_(notes) {}

  // 0/1 as written, any integer, or the words true and false.
  bool Bool(const QString& name, bool defaultValue) {
    // A missing key gives its default without a note.
    if (!settings_.contains(name)) return defaultValue;
    const QVariant value = settings_.value(name);
    // For example, " 2 " reads as true, while "yes" and a floating-point value go to Default with
    // a note.
    switch (value.typeId()) {
      case QMetaType::Bool:
        return value.toBool();
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        return value.toLongLong() != 0;
      case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (ok) return number != 0;
        break;
      }
      default:
        break;
    }
    return Default(name, value, defaultValue);
  }

  // Any text; a list (a text with commas the file did not quote) as it was written.
  QString String(const QString& name, const QString& defaultValue) {
    if (!settings_.contains(name)) return defaultValue;
    const QVariant value = settings_.value(name);
    if (value.typeId() == QMetaType::QString) return value.toString();
    if (value.typeId() == QMetaType::QStringList) {
      // A text that the file split at unquoted commas is joined back with a comma and a space.
      return value.toStringList().join(QStringLiteral(", "));
    }
    return Default(name, value, defaultValue);
  }

  // The 8-byte double as written, or a number as text; a positive finite number only.
  double PositiveFloat(const QString& name, double defaultValue) {
    if (!settings_.contains(name)) return defaultValue;
    const QVariant value = settings_.value(name);
    // NaN is the starting value, so any other type (a 4-byte array, a Boolean) fails the check
    // below. So do 0, -3 and unparsable text, and each gets the default with a note.
    double number = std::nan("");
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().size() == sizeof(double)) {
      // The older binary form: exactly 8 bytes, read as a little-endian double.
      number = qFromLittleEndian<double>(value.toByteArray().constData());
    } else if (value.typeId() == QMetaType::QString) {
      bool ok = false;
      number = value.toString().trimmed().toDouble(&ok);
      if (!ok) number = std::nan("");
    }
    if (std::isfinite(number) && number > 0) return number;
    return Default(name, value, defaultValue);
  }

 private:
  template <class T>
  T Default(const QString& name, const QVariant& value, const T& defaultValue) {
    const QString shown = value.typeId() == QMetaType::QString
                              ? value.toString()
                              : QString::fromLatin1(value.typeName());
    notes_ << QStringLiteral("Invalid value for '%1' (%2); the default applies").arg(name, shown);
    return defaultValue;
  }

  // These are references to Load's locals, so a reader must not outlive the Load call.
  const QSettings& settings_;
  QStringList& notes_;
};

std::unique_ptr<QSettings> OpenUserSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QString::fromUtf8(kSettingsOrganization),
                                     QString::fromUtf8(kSettingsApplication));
}

TAppOptions::TAppOptions(ISecretStore* secrets) : secrets_(secrets) {}

// Keeps the current Language and UpdateAddress. A non-empty password marks the password dirty, so
// the next Save writes the empty password to the store. There is one notification even when
// nothing changed.
void TAppOptions::SetDefaults() {
  TAppOptionValues defaults;
  defaults.Language = v_.Language;
  defaults.UpdateAddress = v_.UpdateAddress;
  if (defaults.ProxyPassword != v_.ProxyPassword) proxyPasswordDirty_ = true;
  v_ = defaults;
  Changed();
}

void TAppOptions::SetProxyPassword(const QString& value) {
  // An equal value returns before the dirty flag is set, so setting the same password again does
  // not cause a store write.
  if (v_.ProxyPassword == value) return;
  proxyPasswordDirty_ = true;
  Set(v_.ProxyPassword, value);
}

QStringList TAppOptions::Load(QSettings& settings) {
  QStringList notes;
  if (settings.status() != QSettings::NoError) {
    notes << QStringLiteral("The settings file %1 cannot be read; the defaults apply")
                 .arg(settings.fileName());
  }
  // A top-level key outside the Options group. It is remembered so that Save can tell whether this
  // program changed it.
  const QString updateAddress =
      settings.value(QString::fromUtf8(kUpdateAddressKey)).toString().trimmed();
  loadedUpdateAddress_ = updateAddress;
  if (settings.status() != QSettings::NoError ||
      !settings.childGroups().contains(QString::fromUtf8(kGroup))) {
    // Set before SetDefaults, which keeps it.
    v_.UpdateAddress = updateAddress;
    SetDefaults();
    return notes;
  }
  settings.beginGroup(QString::fromUtf8(kGroup));
  TOptionReader read(settings, notes);
  // Starts from the struct's defaults, so each read falls back to its field's default.
  TAppOptionValues loaded;
  loaded.OpenLastProject = read.Bool(kOpenLastProject, loaded.OpenLastProject);
  loaded.LastProjectFile = read.String(kLastProjectFile, {});
  loaded.Language = read.String(kLanguage, {});
  loaded.AutoSearchUpdate = read.Bool(kAutoSearchUpdate, loaded.AutoSearchUpdate);
  loaded.UseProxy = read.Bool(kUseProxy, loaded.UseProxy);
  loaded.ProxyAddress = read.String(kProxyAddress, {});
  loaded.ProxyUser = read.String(kProxyUser, {});
  loaded.ProxyPassword = LoadProxyPassword(read, settings);
  loaded.ShowDisclaimer = read.Bool(kShowDisclaimer, loaded.ShowDisclaimer);
  loaded.SnapToGrid = read.Bool(kSnapToGrid, loaded.SnapToGrid);
  loaded.GridRes = read.PositiveFloat(kGridRes, loaded.GridRes);
  loaded.ImperialUnits = read.Bool(kImperialUnits, loaded.ImperialUnits);
  loaded.Paper = read.String(kPaper, {});
  settings.endGroup();
  loaded.UpdateAddress = updateAddress;
  // The whole struct is replaced, followed by a single notification.
  v_ = loaded;
  Changed();
  return notes;
}

QString TAppOptions::LoadProxyPassword(TOptionReader& read, const QSettings& settings) {
  // A plain-text value from an older version wins once; Save moves it to the store.
  if (settings.contains(kProxyPassword)) {
    // The flag makes the next Save write this value to the store; SaveProxyPassword then removes
    // the key from the file.
    proxyPasswordDirty_ = true;
    return read.String(kProxyPassword, {});
  }
  TSecretResult stored = ReadSecret();
  proxyPasswordStoreError_ = stored.Error;
  // Unavailable keeps the password already in memory and leaves the flag as it is; any other
  // status takes the stored secret as clean.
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
  // The shortest text that reads back as the same double.
  settings.setValue(kGridRes, QString::number(v_.GridRes, 'g', QLocale::FloatingPointShortest));
  WriteBool(settings, kImperialUnits, v_.ImperialUnits);
  settings.setValue(kPaper, v_.Paper);
  settings.endGroup();
  // For example, an address loaded empty and then set by the user is written once; afterwards both
  // values match and later Saves leave the key alone.
  if (v_.UpdateAddress != loadedUpdateAddress_) {
    if (v_.UpdateAddress.isEmpty())
      settings.remove(QString::fromUtf8(kUpdateAddressKey));
    else
      settings.setValue(QString::fromUtf8(kUpdateAddressKey), v_.UpdateAddress);
    loadedUpdateAddress_ = v_.UpdateAddress;
  }
  settings.sync();
}

void TAppOptions::SaveProxyPassword(QSettings& settings) {
  // Runs inside the Options group and always removes the plain-text key, even when the store is
  // untouched.
  settings.remove(kProxyPassword);
  if (!proxyPasswordDirty_) return;
  TSecretResult result =
      secrets_ ? secrets_->Write(QString::fromUtf8(kProxyPasswordSecret), v_.ProxyPassword)
               : TSecretResult{TSecretStatus::Unavailable, {}, NoStoreMessage()};
  proxyPasswordStoreError_ = result.Error;
  // Only success clears the flag, so a failed write is retried at the next Save and
  // ProxyPasswordStored stays false.
  if (result.Status == TSecretStatus::Ok) proxyPasswordDirty_ = false;
}

}  // namespace vzdia
