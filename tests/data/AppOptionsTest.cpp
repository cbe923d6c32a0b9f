/*
 * Tests TAppOptions by loading and saving it through a QSettings file in a per-test temporary
 * folder. Every read and write opens a fresh QSettings on that file, and QSettings writes its
 * changes when it is destroyed, so each step sees what the previous one left on disk. The proxy
 * password goes through an in-memory ISecretStore that counts writes and can be made unavailable.
 * The tests cover defaults, stored types, validation notes, keys of other writers, and change
 * notifications, including batched ones.
 */
#include "data/AppOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <map>

#include "TestTempDir.h"

namespace vzdia {
namespace {

// Keeps secrets in a map; available switches every call to Unavailable with a message.
class TFakeSecretStore : public ISecretStore {
 public:
  // Unavailable, NotFound for an unknown name, otherwise Ok with the secret.
  TSecretResult Read(const QString& name) override {
    if (!available) return {TSecretStatus::Unavailable, {}, QStringLiteral("no keychain")};
    auto it = secrets.find(name);
    if (it == secrets.end()) return {TSecretStatus::NotFound, {}, {}};
    return {TSecretStatus::Ok, it->second, {}};
  }
  // Counts every call, even while unavailable, so a test can tell that Save left the store alone;
  // an empty secret removes the entry.
  TSecretResult Write(const QString& name, const QString& secret) override {
    ++writes;
    if (!available) return {TSecretStatus::Unavailable, {}, QStringLiteral("no keychain")};
    if (secret.isEmpty())
      secrets.erase(name);
    else
      secrets[name] = secret;
    return {TSecretStatus::Ok, {}, {}};
  }

  bool available = true;
  int writes = 0;
  std::map<QString, QString> secrets;
};

class AppOptionsTest : public ::testing::Test {
 protected:
  QString SettingsFile() const {
    return QString::fromStdString(dir_.File("options.conf").string());
  }
  // A new QSettings on every call; it writes its changes when destroyed at the end of the calling
  // statement, so the next call reads them from the file.
  std::unique_ptr<QSettings> Settings() const {
    return std::make_unique<QSettings>(SettingsFile(), QSettings::NativeFormat);
  }
  void WriteRaw(const QString& name, const QVariant& value) {
    // Writes a value under the Options group, as the program stores it.
    Settings()->setValue(QStringLiteral("Options/") + name, value);
  }
  // The file's raw bytes, to check what never reaches the disk; empty if the file is missing.
  QByteArray FileText() const {
    QFile file(SettingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Registers OnChange as an observer of the options and returns the count so far.
  int Notifications(TAppOptions& options) {
    options.AddObserver(this, BindObserverEvent<&AppOptionsTest::OnChange>(this));
    return notifications_;
  }
  void OnChange(TBxObservedObject*) { ++notifications_; }

  test::TTempDir dir_;
  TFakeSecretStore store_;
  int notifications_ = 0;
};

TEST_F(AppOptionsTest, FirstStartGivesTheDefaults) {
  TAppOptions options(&store_);
  // The setters below change two values and notify before Load.
  Notifications(options);
  options.SetLanguage(QStringLiteral("DE-DE"));
  options.SetGridRes(60);
  // Resets the count so that only Load's notification is counted.
  notifications_ = 0;
  // Loading a missing file gives the defaults, 120 for the grid among them, with one notification.
  options.Load(*Settings());
  EXPECT_EQ(notifications_, 1);
  EXPECT_FALSE(options.OpenLastProject());
  EXPECT_TRUE(options.ShowDisclaimer());
  EXPECT_TRUE(options.SnapToGrid());
  EXPECT_TRUE(options.ImperialUnits());
  EXPECT_EQ(options.GridRes(), 120.0);
  EXPECT_EQ(options.Language(), QStringLiteral("DE-DE"));  // defaults leave the language
}

// With a file present, each option that is missing takes its default, but a missing string reads
// as empty and replaces the language set before.
TEST_F(AppOptionsTest, MissingValuesTakeTheirDefaults) {
  WriteRaw(QStringLiteral("ImperialUnits"), 0);
  TAppOptions options(&store_);
  options.SetLanguage(QStringLiteral("DE-DE"));
  options.Load(*Settings());
  EXPECT_FALSE(options.ImperialUnits());
  EXPECT_TRUE(options.ShowDisclaimer());
  EXPECT_EQ(options.GridRes(), 120.0);
  EXPECT_TRUE(options.Language().isEmpty());  // a missing string reads as empty
}

TEST_F(AppOptionsTest, RoundTripKeepsValuesAndStoredTypes) {
  TAppOptions saved(&store_);
  saved.SetOpenLastProject(true);
  // A comma and quotes in the path test the stored text's escaping.
  saved.SetLastProjectFile(QStringLiteral("/home/u/plans, 2nd/Hall \"A\".dia"));
  saved.SetLanguage(QStringLiteral("FR-CA"));
  saved.SetAutoSearchUpdate(true);
  saved.SetUseProxy(true);
  saved.SetProxyAddress(QStringLiteral("proxy.example.com:3128"));
  saved.SetProxyUser(QStringLiteral("jane"));
  saved.SetShowDisclaimer(false);
  saved.SetSnapToGrid(false);
  saved.SetGridRes(0.1);
  saved.SetImperialUnits(false);
  saved.Save(*Settings());

  // Reads the stored forms directly: booleans are "1" and "0", the grid resolution is text.
  auto raw = Settings();
  raw->beginGroup(QStringLiteral("Options"));
  EXPECT_EQ(raw->value(QStringLiteral("OpenLastProject")).toString(), QStringLiteral("1"));
  EXPECT_EQ(raw->value(QStringLiteral("SnapToGrid")).toString(), QStringLiteral("0"));
  // A readable number, not the bytes of a double.
  EXPECT_EQ(raw->value(QStringLiteral("GridRes")).toString(), QStringLiteral("0.1"));

  TAppOptions loaded(&store_);
  loaded.Load(*Settings());
  EXPECT_TRUE(loaded.OpenLastProject());
  EXPECT_EQ(loaded.LastProjectFile(), saved.LastProjectFile());
  EXPECT_EQ(loaded.Language(), QStringLiteral("FR-CA"));
  EXPECT_TRUE(loaded.AutoSearchUpdate());
  EXPECT_TRUE(loaded.UseProxy());
  EXPECT_EQ(loaded.ProxyAddress(), saved.ProxyAddress());
  EXPECT_EQ(loaded.ProxyUser(), QStringLiteral("jane"));
  EXPECT_FALSE(loaded.ShowDisclaimer());
  EXPECT_FALSE(loaded.SnapToGrid());
  // Exact equality holds because "0.1" read back as a double is the same double that was saved.
  EXPECT_EQ(loaded.GridRes(), 0.1);
  EXPECT_FALSE(loaded.ImperialUnits());
}

// The program writes its own keys and keeps the rest: an online update address written by
// another program while this one ran stays, and so does a group the program does not know.
// The grid resolution of an older version, the bytes of a little-endian double, still reads.
TEST_F(AppOptionsTest, SaveKeepsWhatOthersWroteAndReadsTheOlderGridResolution) {
  {
    auto raw = Settings();
    const char bytes[8] = {-102, -103, -103, -103, -103, -103, -71, 63};  // 0.1, little-endian
    raw->setValue(QStringLiteral("Options/GridRes"), QByteArray(bytes, 8));
  }
  TAppOptions options(&store_);
  options.Load(*Settings());
  EXPECT_EQ(options.GridRes(), 0.1);
  {
    auto other = Settings();
    // A second writer adds keys after Load and before Save.
    other->setValue(QStringLiteral("OnlineUpdate/ControlFile"),
                    QStringLiteral("https://updates.example/vzdia.json"));
    other->setValue(QStringLiteral("Window/Geometry"), QStringLiteral("kept"));
  }
  options.SetSnapToGrid(false);
  options.Save(*Settings());
  auto raw = Settings();
  EXPECT_EQ(raw->value(QStringLiteral("OnlineUpdate/ControlFile")).toString(),
            QStringLiteral("https://updates.example/vzdia.json"));
  EXPECT_EQ(raw->value(QStringLiteral("Window/Geometry")).toString(), QStringLiteral("kept"));
  EXPECT_EQ(raw->value(QStringLiteral("Options/SnapToGrid")).toString(), QStringLiteral("0"));
  // An address the program itself changes is written, and removed when it clears it.
  options.SetUpdateAddress(QStringLiteral("https://other.example/c.json"));
  options.Save(*Settings());
  EXPECT_EQ(Settings()->value(QStringLiteral("OnlineUpdate/ControlFile")).toString(),
            QStringLiteral("https://other.example/c.json"));
  options.SetUpdateAddress(QString());
  options.Save(*Settings());
  // Clearing the address removes its key from the file.
  EXPECT_FALSE(Settings()->contains(QStringLiteral("OnlineUpdate/ControlFile")));
}

// A hand-edited file never stops the program: a value of the wrong kind gives that option's
// default and a note; the other options keep their values.
TEST_F(AppOptionsTest, ValueOfTheWrongKindGivesItsDefaultWithANote) {
  struct Case {
    const char* name;
    QVariant value;
  };
  // Each case holds one bad value: text or bytes where a number is expected, a negative grid,
  // words that are not booleans, and bytes for an address.
  const Case cases[] = {
      {"GridRes", QStringLiteral("ten feet")},   {"GridRes", QByteArray(4, '\0')},
      {"GridRes", QStringLiteral("-5")},  // no grid of a negative size
      {"ImperialUnits", QStringLiteral("yes")},  {"ImperialUnits", QStringLiteral("abc")},
      {"ShowDisclaimer", QByteArray("\x01", 1)}, {"ProxyAddress", QByteArray("\x01\x02", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty file holding only its bad key and a valid SnapToGrid.
    QFile::remove(SettingsFile());
    WriteRaw(QString::fromUtf8(c.name), c.value);
    // A valid value beside the bad one, to show that only the bad option takes its default.
    WriteRaw(QStringLiteral("SnapToGrid"), 0);
    TAppOptions options(&store_);
    const QStringList notes = options.Load(*Settings());
    // Exactly one note, naming the bad option.
    ASSERT_EQ(notes.size(), 1) << notes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(notes[0].startsWith(
        QStringLiteral("Invalid value for '%1'").arg(QString::fromUtf8(c.name))))
        << notes[0].toStdString();
    EXPECT_FALSE(options.SnapToGrid());  // read as written
    // Default-constructed values give each option's default.
    const TAppOptionValues defaults;
    EXPECT_EQ(options.GridRes(), defaults.GridRes);
    EXPECT_EQ(options.ImperialUnits(), defaults.ImperialUnits);
    EXPECT_EQ(options.ShowDisclaimer(), defaults.ShowDisclaimer);
    EXPECT_EQ(options.ProxyAddress(), defaults.ProxyAddress);
  }
}

TEST_F(AppOptionsTest, BooleansAsWordsNumbersAsTextAndUnquotedCommas) {
  {
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Booleans as words in any case, the grid resolution as plain text, and a path with an
    // unquoted comma; the whole path must still read back.
    file.write(
        "[Options]\nImperialUnits=false\nSnapToGrid=TRUE\nShowDisclaimer=0\n"
        "GridRes=60\nLastProjectFile=/home/a, b.dia\n");
  }
  TAppOptions options(&store_);
  // An empty note list: all these forms are valid.
  EXPECT_TRUE(options.Load(*Settings()).isEmpty());
  EXPECT_FALSE(options.ImperialUnits());
  EXPECT_TRUE(options.SnapToGrid());
  EXPECT_FALSE(options.ShowDisclaimer());
  EXPECT_EQ(options.GridRes(), 60.0);
  EXPECT_EQ(options.LastProjectFile(), QStringLiteral("/home/a, b.dia"));
}

TEST_F(AppOptionsTest, UnreadableFileGivesTheDefaultsWithANote) {
  // A folder where the file belongs cannot be read as a settings file, not even by root.
  ASSERT_TRUE(QDir().mkpath(SettingsFile()));
  TAppOptions options(&store_);
  options.SetImperialUnits(false);
  const QStringList notes = options.Load(*Settings());
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes[0].contains(QStringLiteral("cannot be read"))) << notes[0].toStdString();
  // Loading restores the default even though the option was set to false before.
  EXPECT_TRUE(options.ImperialUnits());
}

TEST_F(AppOptionsTest, SettersNotifyOnlyOnChange) {
  TAppOptions options(&store_);
  Notifications(options);
  // Each of these equals the default value already held, so none notifies.
  options.SetImperialUnits(true);
  options.SetLanguage(QString());
  options.SetGridRes(120.0);
  EXPECT_EQ(notifications_, 0);
  options.SetImperialUnits(false);
  options.SetLanguage(QStringLiteral("EN-GB"));
  EXPECT_EQ(notifications_, 2);
  // Changes between BeginUpdate and EndUpdate send one notification, so two changes raise the
  // count from 2 to 3.
  options.BeginUpdate();
  options.SetUseProxy(true);
  options.SetProxyUser(QStringLiteral("x"));
  options.EndUpdate();
  EXPECT_EQ(notifications_, 3);
}

TEST_F(AppOptionsTest, ProxyPasswordGoesToTheKeychainNotTheFile) {
  TAppOptions options(&store_);
  // The password reaches the store only on Save; until then it is not stored.
  options.SetProxyPassword(QStringLiteral("s3cret-pw"));
  EXPECT_FALSE(options.ProxyPasswordStored());
  options.Save(*Settings());
  EXPECT_TRUE(options.ProxyPasswordStored());
  EXPECT_FALSE(FileText().contains("s3cret-pw"));
  EXPECT_FALSE(FileText().contains("ProxyPassword"));
  EXPECT_EQ(store_.secrets[QStringLiteral("ProxyPassword")], QStringLiteral("s3cret-pw"));

  TAppOptions next(&store_);
  next.Load(*Settings());
  EXPECT_EQ(next.ProxyPassword(), QStringLiteral("s3cret-pw"));
  // The number of store writes before the second Save.
  int writes = store_.writes;
  next.Save(*Settings());
  EXPECT_EQ(store_.writes, writes);  // unchanged: the keychain is left alone

  // Clearing the password and saving removes it from the store.
  next.SetProxyPassword(QString());
  next.Save(*Settings());
  EXPECT_EQ(store_.secrets.count(QStringLiteral("ProxyPassword")), 0u);
}

TEST_F(AppOptionsTest, WithoutKeychainTheProxyPasswordLastsTheSession) {
  // Every store call now reports Unavailable.
  store_.available = false;
  TAppOptions options(&store_);
  options.SetProxyPassword(QStringLiteral("s3cret-pw"));
  options.Save(*Settings());
  EXPECT_FALSE(options.ProxyPasswordStored());
  // The store's failure is kept as a message.
  EXPECT_FALSE(options.ProxyPasswordStoreError().isEmpty());
  EXPECT_FALSE(FileText().contains("s3cret-pw"));
  // Loading keeps the password held in memory, since no store can give it back.
  options.Load(*Settings());
  EXPECT_EQ(options.ProxyPassword(), QStringLiteral("s3cret-pw"));

  // Without a store the password is empty, and nothing is left unsaved.
  TAppOptions nextStart(nullptr);
  nextStart.Load(*Settings());
  EXPECT_TRUE(nextStart.ProxyPassword().isEmpty());
  EXPECT_TRUE(nextStart.ProxyPasswordStored());  // nothing to lose
}

TEST_F(AppOptionsTest, PlainTextPasswordOfAnOlderVersionMovesToTheKeychain) {
  // A plain-text password in the file, as an older version stored it.
  WriteRaw(QStringLiteral("ProxyPassword"), QStringLiteral("old-pw"));
  TAppOptions options(&store_);
  options.Load(*Settings());
  EXPECT_EQ(options.ProxyPassword(), QStringLiteral("old-pw"));
  // Save moves it to the store and removes it from the file.
  options.Save(*Settings());
  EXPECT_FALSE(FileText().contains("old-pw"));
  EXPECT_EQ(store_.secrets[QStringLiteral("ProxyPassword")], QStringLiteral("old-pw"));
}

TEST(KeychainSecretStore, WithoutApplicationObjectIsUnavailable) {
  // Both reading and writing report Unavailable.
  TKeychainSecretStore store(QStringLiteral("vzdia-test"));
  EXPECT_EQ(store.Read(QStringLiteral("x")).Status, TSecretStatus::Unavailable);
  EXPECT_EQ(store.Write(QStringLiteral("x"), QStringLiteral("y")).Status,
            TSecretStatus::Unavailable);
}

}  // namespace
}  // namespace vzdia
