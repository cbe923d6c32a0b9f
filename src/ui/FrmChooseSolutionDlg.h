#pragma once

// The choose-solution dialog: the admissible configurations the optimizer kept for a zone,
// cheapest first, with their strengths, utilizations and cost index, so that the user can pick
// another one than the optimum. The dialog only returns the choice; its caller applies it
// (ChooseSolution) as one step.

#include <QDialog>

#include <memory>

namespace Ui {
class FrmChooseSolutionDlg;
}

namespace vzdia {

class TLocalizationManager;
class TZone;

class TFrmChooseSolutionDlg : public QDialog {
  Q_OBJECT

 public:
  // Column widths in pixels; the eleventh column (total costs) is hidden.
  static constexpr int kColumnWidths[11] = {70, 70, 155, 155, 70, 70, 70, 60, 60, 70, 70};

  // The localization must outlive the dialog.
  explicit TFrmChooseSolutionDlg(const TLocalizationManager& localization,
                                 QWidget* parent = nullptr);
  ~TFrmChooseSolutionDlg() override;

  // Texts and one row per entry of the zone's OtherSolutions, the zone's configuration
  // selected; without showing. bySpacing is the project's sidelap definition.
  void Prepare(const TZone& zone, bool bySpacing, bool imperial);
  // Prepare, then modal: the index in OtherSolutions of the selected row after OK, -1 after
  // Cancel. A double click on a row chooses it.
  int Execute(const TZone& zone, bool bySpacing, bool imperial);
  // The index in OtherSolutions of the selected row (whatever the sort order), -1 for none.
  int SelectedIndex() const;

 private:
  const TLocalizationManager& localization_;
  std::unique_ptr<Ui::FrmChooseSolutionDlg> ui_;
};

}  // namespace vzdia
