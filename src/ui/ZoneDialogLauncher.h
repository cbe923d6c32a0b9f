#pragma once

// Opens the zone dialogs of the area pages (choose solution, result table, product
// information, deflections) for the main window and applies what they return through the app
// use cases, each one command of the document (RunPageCommand).

#include <QObject>
#include <QString>

namespace vzdia {

class IDesignData;
class TAppOptions;
class TArea;
class TDataModMain;
class TDiaProject;
class TFrameArea;
class TLocalization;
class TProjectDocument;
struct TPageContext;

struct TZoneDialogContext {
  TLocalization* Localization = nullptr;
  TAppOptions* Options = nullptr;
  const IDesignData* Data = nullptr;
  TProjectDocument* Document = nullptr;  // may be none
  // Drawings and report sources; may be none (no drawings, reports without them).
  TDataModMain* Database = nullptr;
  QString ProgramDir;
};

class TZoneDialogLauncher : public QObject {
  Q_OBJECT

 public:
  // Everything in the context must outlive the launcher. Dialogs open over parent.
  TZoneDialogLauncher(TZoneDialogContext context, QWidget* parent);

  // Connects the page's dialog requests and makes its dialog commands available.
  void Attach(TFrameArea* page);

  void OtherSolutions(TArea* area, int zoneIndex);
  void ResultTable(TArea* area, int zoneIndex);
  void ProductInfo(TArea* area, int zoneIndex);
  void Deflection(TArea* area);

 private:
  bool Imperial() const;
  TDiaProject* ProjectOf(TArea* area) const;
  TPageContext PageContext() const;

  TZoneDialogContext context_;
  QWidget* parent_;
};

}  // namespace vzdia
