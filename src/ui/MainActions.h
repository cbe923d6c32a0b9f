#pragma once

// The commands of the main window as actions ("AcNew", "AcSave", ...), with their menus
// ("MnFile", ...), the tool bar ("TntToolBar") and its Home, Mail and Help buttons, the
// captions and hints of the locale database, and the Info and Help documents that some of them
// open. The window connects the commands it carries out and decides their enabling
// (ComputeActionEnabling); the documents and links are opened here.

#include <QObject>
#include <QString>

#include <map>
#include <string>
#include <utility>

#include "ui/MainContext.h"

class QAction;
class QIcon;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace vzdia {

class TMainActions : public QObject {
  Q_OBJECT

 public:
  // Builds the actions, the menu bar and the tool bar of the window.
  TMainActions(QMainWindow& window, const TMainContext& context);

  // The action of an object name, nullptr for none.
  QAction* Action(const char* objectName) const;
  // An action of a hosted window joins the table (found by its object name).
  void Add(QAction* action);
  QMenu* RecentMenu() const { return recentMenu_; }

  // Captions and hints of the current language; a document missing in every language
  // disables its entry.
  void Localize();

  // Opens a document of the documents folder in the user's language (nothing when none
  // exists).
  void OpenDocumentByName(const char* name);

 private:
  QAction* NewAction(const char* name, const char* captionKey, const char* hintKey = nullptr);
  QIcon Themed(const char* name, int fallback) const;
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  bool DocumentExists(const char* name) const;
  void OpenUrl(const QString& url);

  QMainWindow& window_;
  TMainContext context_;
  std::map<std::string, QAction*> actions_;
  std::map<QAction*, std::pair<const char*, const char*>> actionKeys_;
  std::map<QMenu*, const char*> menuKeys_;
  std::map<QAction*, const char*> documentActions_;  // action → document name
  QMenu* recentMenu_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QToolButton* home_ = nullptr;
  QToolButton* mail_ = nullptr;
  QToolButton* help_ = nullptr;
};

}  // namespace vzdia
