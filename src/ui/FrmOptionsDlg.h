#pragma once

// The options dialog: start, language (applies at the next start), units, the deck layout
// grid, the online update and its proxy. OK writes every option in one options update
// (ApplyOptionsChoice), so the main window and the pages refresh once; the caller saves.

#include <QDialog>

#include "app/OptionsUseCases.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vzdia {

class TLocalizationManager;
class TAppOptions;
class TNumEdit;

class TFrmOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  TFrmOptionsDlg(const TLocalizationManager& localization, TAppOptions& options,
                 QWidget* parent = nullptr);

  // Texts, language list and every field from the options, without showing.
  void Prepare();
  // Prepare, then modal; on OK the options are changed. True when closed with OK.
  bool Execute();

  // The fields as they stand.
  TOptionsChoice Choice() const;

 public slots:
  void accept() override;

 private:
  void Relabel();
  void FillLanguages();
  void ApplyProxyEnabling();
  void OnUnitsToggled();
  // A typed resolution beyond its limits is kept at the limit, and the user is told; a value
  // within them clears the note when clearNote is set.
  void LimitGridResolution(bool clearNote) const;

  const TLocalizationManager& localization_;
  TAppOptions& options_;
  bool shownImperial_ = true;
  double gridInches_ = 120.0;  // the resolution the field shows, exactly

  QLabel* startGroup_;
  QCheckBox* openLastProject_;
  QLabel* languageGroup_;
  QListWidget* languages_;
  QLabel* unitsGroup_;
  QRadioButton* siUnits_;
  QRadioButton* imperialUnits_;
  QLabel* paperLabel_;
  QComboBox* paper_;
  QLabel* gridGroup_;
  QCheckBox* snapToGrid_;
  QLabel* gridResolutionLabel_;
  TNumEdit* gridResolution_;
  QLabel* updateGroup_;
  QCheckBox* autoSearchUpdate_;
  QCheckBox* useProxy_;
  QLabel* proxyServerLabel_;
  QLineEdit* proxyServer_;
  QLabel* proxyUserLabel_;
  QLineEdit* proxyUser_;
  QLabel* proxyPasswordLabel_;
  QLineEdit* proxyPassword_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vzdia
