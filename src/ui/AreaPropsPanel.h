#pragma once

// The upper half of an area page: the area's properties (size, zone orientation, the sidelap
// range tried by the optimizer, supports, deck panel, panel type and width, panel moments) and
// the lateral and uplift load graphics. Each edit goes through the area page use cases as one
// step of the document; the area page (TFrameArea) binds the panel and tells it to refresh.

#include <QWidget>

#include <memory>
#include <vector>

#include "model/DiaProject.h"
#include "ui/PageContext.h"

class QComboBox;
class QPushButton;

namespace Ui {
class AreaPropsPanel;
}

namespace vzdia {

class TLoadDistributionGraphic;
class TLoadGraphicBox;
class TNumEdit;
class TPanelMomentsDropDown;

class TAreaPropsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TAreaPropsPanel(const TPageContext& context, QWidget* parent = nullptr);
  ~TAreaPropsPanel() override;

  // The area shown (none: empty and disabled). areaDestroyed: the previous area is gone, its
  // graphics must not touch it.
  void Bind(TDiaProject* project, TArea* area, bool areaDestroyed = false);
  void Relabel();
  // Units, labels and lists of the project and options, then the area's values.
  void FullRefresh();
  void AreaRefresh();

  TLoadDistributionGraphic* LateralGraphic() const { return lateral_.get(); }
  TLoadDistributionGraphic* UpliftGraphic() const { return uplift_.get(); }
  QPushButton* DeflectionButton() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool Imperial() const;
  QString Text(const char* key) const;
  std::vector<TNumEdit*> NumberEditors() const;
  void ConnectEditors();
  void StoreNumber(TNumEdit* editor, double value);
  void FillCombos();
  void ShowPanelMomentsGrid();
  void PanelMomentEdited(int row, int gauge, const QString& text);

  TPageContext context_;
  std::unique_ptr<Ui::AreaPropsPanel> ui_;
  TLoadGraphicBox* lateralBox_;
  TLoadGraphicBox* upliftBox_;
  TPanelMomentsDropDown* momentsGrid_;
  TDiaProject* project_ = nullptr;
  TArea* area_ = nullptr;
  std::unique_ptr<TLoadDistributionGraphic> lateral_, uplift_;
  std::vector<const TDeckPanel*> panels_;
  std::vector<double> panelWidths_;
  bool refreshing_ = false;
};

}  // namespace vzdia
