#pragma once

// The area dialog: a new deck area (normal, or contained: an outer rectangle with a centred
// inner one, which becomes three areas) or new position, size and colour of an existing area.
// The dialog only collects values in the display unit (ft or m); its owner changes the model.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ProjectUseCases.h"

class QDoubleSpinBox;

namespace Ui {
class FrmAreaEdit;
}

namespace vzdia {

class TLocalizationManager;

enum class TAreaEditMode { Add, Edit };

class TFrmAreaEdit : public QDialog {
  Q_OBJECT

 public:
  // The 40 colours of the palette, RGB, in their order.
  static const std::array<std::uint32_t, 40>& PaletteColors();

  // The localization must outlive the dialog.
  explicit TFrmAreaEdit(const TLocalizationManager& localization, QWidget* parent = nullptr);
  ~TFrmAreaEdit() override;

  // The display unit of the editors (ft when imperial, else m); values are not converted.
  void SetImperial(bool imperial);
  bool Imperial() const { return imperial_; }
  // Add mode: whether the contained template may be chosen.
  void SetContainedAllowed(bool allowed) { containedAllowed_ = allowed; }

  // Positions and sizes 0, colour fuchsia.
  void Reset();
  // Fills template, editors and colour (0x00BBGGRR) from the request (display unit).
  void SetRequest(const TAreaRequest& request);
  // Template, editors and colour as they stand.
  TAreaRequest Request() const;

  // Texts, template (normal), units and the mode's caption and enabling, without showing.
  void Prepare(TAreaEditMode mode);
  // Prepare, then modal; true when closed with OK.
  bool Execute(TAreaEditMode mode);

  // Shows a failed check's message (error, OK); replaced by tests.
  std::function<void(const QString& message)> ShowMessage;

 public slots:
  // OK: the checks in their order; on a failure the message, the editor focused with its text
  // selected, and the dialog stays open.
  void accept() override;

 private:
  void TemplateChanged();
  void LimitSize(QDoubleSpinBox* editor);
  void UpdatePicture();
  void SetColor(std::int32_t color);
  QDoubleSpinBox* Editor(TAreaRequestField field) const;

  const TLocalizationManager& localization_;
  std::unique_ptr<Ui::FrmAreaEdit> ui_;
  bool imperial_ = true;
  bool containedAllowed_ = true;
};

}  // namespace vzdia
