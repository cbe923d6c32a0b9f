#pragma once

// What the main window is given by the program: the program-wide objects, where the options
// are written, and the program's folders.

#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace vzdia {

class ICadReader;
class IDesignData;
class TAppOptions;
class TDataModMain;
class TLocalization;

inline constexpr const char* kApplicationTitle = "ORVEL TARVIK VZ Diaphragm for Steel Decks V2";

struct TMainContext {
  TLocalization* Localization = nullptr;
  TAppOptions* Options = nullptr;
  const IDesignData* Data = nullptr;
  // Turns a project's CAD background into a drawing on Open, Undo and Redo (may be none).
  const ICadReader* CadReader = nullptr;
  // Where the options are written on close (the user's settings; tests use their own).
  std::function<std::unique_ptr<QSettings>()> Settings;
  // The product database and the program folder, for the reports' sources (drawings, product
  // data); the database may be none (the reports then go without those sources).
  TDataModMain* Database = nullptr;
  QString ProgramDir;
  QString DocumentDir;  // ends with "/"
  QString RecoveryDir;  // empty: no recovery copies
};

}  // namespace vzdia
