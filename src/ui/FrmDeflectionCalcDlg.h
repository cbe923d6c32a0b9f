#pragma once

// The deflection dialog of a deck area: the chord angle area and the wind and seismic line
// loads, stored in the area, and the derived moment of inertia and the flange, web and total
// deflections. The dialog observes the area while it is open, so every change of the area
// (also its own) refreshes it.

#include <QDialog>

#include <memory>

namespace Ui {
class FrmDeflectionCalcDlg;
}

namespace vzdia {

class TArea;
class TBxObservedObject;
class TLocalizationManager;
class TNumEdit;
enum class TDeflectionInput;

class TFrmDeflectionCalcDlg : public QDialog {
  Q_OBJECT

 public:
  // The localization must outlive the dialog.
  explicit TFrmDeflectionCalcDlg(const TLocalizationManager& localization,
                                 QWidget* parent = nullptr);
  ~TFrmDeflectionCalcDlg() override;

  // Texts and units, observes the area and fills the controls; without showing. The area
  // must outlive the binding (Unbind, Execute's end or the dialog's destruction).
  void Bind(TArea& area, bool imperial);
  // Stops observing the area.
  void Unbind();
  // Bind, modal, Unbind (also when showing fails).
  void Execute(TArea& area, bool imperial);
  // Re-reads inputs and derived values from the area.
  void Refresh();

 private:
  void AreaChanged(TBxObservedObject* sender);
  void Store(TDeflectionInput input, double value);
  TNumEdit* Editor(TDeflectionInput input) const;

  const TLocalizationManager& localization_;
  std::unique_ptr<Ui::FrmDeflectionCalcDlg> ui_;
  TArea* area_ = nullptr;
  bool imperial_ = true;
};

}  // namespace vzdia
