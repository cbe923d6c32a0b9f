#pragma once

// The Project page: the project details and the order details of the purchase order. Each
// editor writes its one field when it loses the focus (or on Return); the page shows the
// model's values on Refresh and keeps none of its own. The two "fill" check boxes enable their
// block; a block that holds data starts enabled when a project is installed.

#include <QWidget>

#include <vector>

#include "model/DiaProject.h"
#include "ui/PageContext.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vzdia {

class TFrameProject : public QWidget {
  Q_OBJECT

 public:
  TFrameProject(const TPageContext& context, QWidget* parent = nullptr);

  void Localize();
  void Refresh();
  // After New, Open, Undo, Redo: the fill blocks follow the data they hold.
  void ProjectInstalled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TOwner { Project, Order, Billing, Shipping };
  struct TTextEditor {
    QLineEdit* Edit;
    QLabel* Label;
    const char* LabelKey;
    TOwner Owner;
    int Field;
  };
  QLineEdit* AddEditor(QWidget* box, const char* name, const char* labelKey, TOwner owner,
                       int field);
  std::string ModelText(const TTextEditor& editor) const;
  void WriteText(const TTextEditor& editor);
  void WriteDate();
  void WriteComments();
  void UpdateBlocks();
  bool BlockHoldsData(bool billing) const;

  TPageContext context_;
  std::vector<TTextEditor> editors_;
  std::vector<std::pair<QLabel*, const char*>> labels_;
  QGroupBox* projectBox_ = nullptr;
  QGroupBox* billBox_ = nullptr;
  QGroupBox* shipBox_ = nullptr;
  QCheckBox* fillBill_ = nullptr;
  QCheckBox* fillShip_ = nullptr;
  QDateEdit* date_ = nullptr;
  QPlainTextEdit* comments_ = nullptr;
};

}  // namespace vzdia
