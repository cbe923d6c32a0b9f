#pragma once

// The deflection dialog of a deck area: the chord angle area and the wind and seismic line
// loads, stored in the area, and the derived moment of inertia and the flange, web and total
// deflections. The dialog follows the document while it is bound: every change of the project
// (also its own edits) refreshes it at once, and a replaced project binds it to the area of the
// same index (none: the dialog closes).

#include <QDialog>

#include <memory>

#include "ui/PageContext.h"
#include "ui/ScheduledCall.h"

namespace Ui {
class FrmDeflectionCalcDlg;
}

namespace vzdia {

class TArea;
class TLocalizationManager;
class TNumEdit;
class TProjectDocument;
struct TDocumentChange;
enum class TDeflectionInput;

class TFrmDeflectionCalcDlg : public QDialog {
  Q_OBJECT

 public:
  // The localization must outlive the dialog.
  explicit TFrmDeflectionCalcDlg(const TLocalizationManager& localization,
                                 QWidget* parent = nullptr);
  ~TFrmDeflectionCalcDlg() override;

  // Texts and units, follows the document and fills the controls from the area of that index;
  // without showing. The document must outlive the binding (Unbind, Execute's end or the
  // dialog's destruction).
  void Bind(TProjectDocument& document, int areaIndex, bool imperial);
  // Stops following the document.
  void Unbind();
  // Bind, modal, Unbind (also when showing fails).
  void Execute(TProjectDocument& document, int areaIndex, bool imperial);
  // Re-reads inputs and derived values from the area.
  void Refresh();

  // How the edits reach the model (the opener's RunPageCommand); directly when not set.
  TCommandRunner RunCommand;

 private:
  TArea* Area() const;
  void DocumentChanged(const TDocumentChange& change);
  void Store(TDeflectionInput input, double value);
  TNumEdit* Editor(TDeflectionInput input) const;

  const TLocalizationManager& localization_;
  std::unique_ptr<Ui::FrmDeflectionCalcDlg> ui_;
  TProjectDocument* document_ = nullptr;
  int areaIndex_ = -1;
  TScheduledCall refresh_{this, [this] {
                            if (Area() != nullptr) Refresh();
                          }};
  bool imperial_ = true;
};

}  // namespace vzdia
