#pragma once

#include <string>

#include "data/DatabaseBuilder.h"
#include "TestTempDir.h"

namespace vzdia::test {

// A small locale database with the program's schema: locales in a table order that differs
// from their IDs, keys differing only in case, a missing and a null translation, flags in
// several states and two marketing organisations.
class TLocaleFixture {
 public:
  static constexpr const char* kKey = "fixture key";

  TLocaleFixture() {
    // A 26-byte bitmap (core header), behind an "B" that is not followed by "M".
    const std::string bmp =
        "424D1A000000000000001A0000000C000000010001000100"
        "1800";
    dir_.Write("src/Locales.csv",
               "ID,LanguageCode,CountryCode,LangName,Flag\n"
               "3,\"EN\",\"US\",\"English\",0x000142" +
                   bmp +
                   "\n"
                   "1,\"EN\",\"GB\",\"English (UK)\",\n"
                   "4,\"DE\",\"DE\",\"Deutsch\",0x00112233\n"
                   "2,\"DE\",\"CH\",\"Deutsch (Schweiz)\",0x" +
                   bmp + "\n");
    dir_.Write("src/StringElements.csv",
               "ID,Description\n"
               "1,\"G_b\"\n2,\"G_a\"\n3,\"G_B\"\n4,\"R_DesignShear\"\n5,\"MsgDlg_Warning\"\n");
    dir_.Write("src/Translations.csv",
               "LocaleID,StringElementID,Translation\n"
               "3,1,\"small b\"\n3,2,\"small a\"\n3,3,\"capital B\"\n3,4,\"Design shear\"\n"
               "3,5,\"Warning\"\n"
               "1,4,\n"
               "4,1,\"kleines b\"\n4,4,\"Bemessungsschub\"\n4,5,\"Größe\"\n"
               "2,4,\"Bemessungsschub CH\"\n");
    dir_.Write(
        "src/MarkOrg.csv",
        "CountryCode,MO_Name,MO_Address_Street,MO_Address_City,MO_Phone,MO_Fax,MO_Email,"
        "MO_OrderEmail,MO_Homepage,MO_HomepageReport\n"
        "\"US\",\"Org US\",\"1 Street\",\"City\",\"555 0100\",\"555 0101\",\"a@example.com\","
        "\"o@example.com\",\"https://example.com/us\",\"example.com/us\"\n"
        "\"DE\",\"Org DE\",\"Straße 1\",\"Stadt\",\"555 0130\",,\"d@example.com\",,"
        "\"https://example.com/de\",\n");
    TDatabaseBuildOptions options;
    options.SchemaFile = std::string(VZDIA_SOURCE_DIR) + "/db/locale/schema.sql";
    options.PostSqlFile = std::string(VZDIA_SOURCE_DIR) + "/db/locale/post.sql";
    options.CsvDir = dir_.File("src");
    options.Key = kKey;
    options.OutFile = dir_.File("Locale.db");
    BuildDatabase(options);
  }

  std::string Path() const { return dir_.File("Locale.db").string(); }

 private:
  TTempDir dir_;
};

}  // namespace vzdia::test
