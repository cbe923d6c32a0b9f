-- Keys and translations from the staging table. Swiss German writes "ss" for "ß";
-- Canadian French uses the French texts.
INSERT INTO StringElements (ID, Description)
  SELECT rowid, Key FROM Texts ORDER BY rowid;

INSERT INTO Translations (LocaleID, StringElementID, Translation)
  SELECT l.ID, t.rowid,
         CASE upper(l.LanguageCode) || '-' || upper(ifnull(l.CountryCode, ''))
           WHEN 'EN-GB' THEN coalesce(t.EN_GB, t.EN)
           WHEN 'DE-CH' THEN replace(t.DE, 'ß', 'ss')
           ELSE CASE upper(l.LanguageCode)
                  WHEN 'EN' THEN t.EN
                  WHEN 'DE' THEN t.DE
                  WHEN 'FR' THEN t.FR
                END
         END
  FROM Texts t CROSS JOIN Locales l
  ORDER BY l.rowid, t.rowid;

DROP TABLE Texts;
