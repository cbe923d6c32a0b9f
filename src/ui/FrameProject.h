#pragma once

// The Project page: the project details and the order details of the purchase order. Each
// editor writes its one field when it loses the focus (or on Return); the page shows the
// model's values on Refresh and keeps none of its own. The two "fill" check boxes enable their
// block; a block that holds data starts enabled when a project is installed.

#include <memory>
#include <vector>

#include "app/ProjectUseCases.h"
#include "model/DiaProject.h"
#include "ui/Page.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class FrameProject;
}

namespace vzdia {

class TFrameProject : public TPage {
  Q_OBJECT

 public:
  TFrameProject(const TPageContext& context, QWidget* parent = nullptr);
  ~TFrameProject() override;

  void Localize() override;
  void ApplyOptions() override {}
  void Refresh() override;
  // After New, Open, Undo, Redo: the fill blocks follow the data they hold.
  void ProjectInstalled() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TTextEditor {
    QLineEdit* Edit;
    QLabel* Label;
    const char* LabelKey;
    TProjectTextOwner Owner;
    int Field;
  };
  void BindEditor(QLineEdit* edit, QLabel* label, const char* labelKey, TProjectTextOwner owner,
                  int field);
  std::string ModelText(const TTextEditor& editor) const;
  void WriteText(const TTextEditor& editor);
  void WriteDate();
  void WriteComments();
  void UpdateBlocks();
  bool BlockHoldsData(bool billing) const;

  std::unique_ptr<Ui::FrameProject> ui_;
  std::vector<TTextEditor> editors_;
};

}  // namespace vzdia
