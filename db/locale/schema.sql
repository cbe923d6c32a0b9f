-- The locale database: user-interface languages, text keys, translations and the contact
-- data of the marketing organisations. Row order is table order (no INTEGER PRIMARY KEY
-- alias, so rowid follows the order of the sources).
CREATE TABLE Locales (
  ID INTEGER NOT NULL UNIQUE,
  LanguageCode TEXT NOT NULL,
  CountryCode TEXT,
  LangName TEXT,
  Flag BLOB
);

CREATE TABLE StringElements (
  ID INTEGER NOT NULL UNIQUE,
  Description TEXT NOT NULL UNIQUE
);

CREATE TABLE Translations (
  LocaleID INTEGER NOT NULL REFERENCES Locales (ID),
  StringElementID INTEGER NOT NULL REFERENCES StringElements (ID),
  Translation TEXT,
  PRIMARY KEY (LocaleID, StringElementID)
);

CREATE TABLE MarkOrg (
  CountryCode TEXT NOT NULL UNIQUE,
  MO_Name TEXT,
  MO_Address_Street TEXT,
  MO_Address_City TEXT,
  MO_Phone TEXT,
  MO_Fax TEXT,
  MO_Email TEXT,
  MO_OrderEmail TEXT,
  MO_Homepage TEXT,
  MO_HomepageReport TEXT
);

-- Staging table of Texts.csv: one row per key with its texts; post.sql turns it into
-- StringElements and Translations. EN_GB is empty where British English equals EN.
CREATE TABLE Texts (
  Key TEXT NOT NULL UNIQUE,
  EN TEXT,
  EN_GB TEXT,
  DE TEXT,
  FR TEXT
);
