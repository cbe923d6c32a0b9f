#include "ui/FrameProject.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "data/Localization.h"
#include "ui/ProjectDocument.h"

namespace vzdia {
namespace {

using PF = TDiaProject::Field;
using OF = TPurchaseOrderData::Field;
using AF = TAddress::Field;

const QDate kDateBase(1899, 12, 30);

QDate ToQDate(double projectDate) {
  return kDateBase.addDays(static_cast<qint64>(std::floor(projectDate)));
}

QFormLayout* NewForm(QWidget* box) {
  auto* form = new QFormLayout(box);
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setVerticalSpacing(4);
  return form;
}

}  // namespace

TFrameProject::TFrameProject(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  auto* columns = new QHBoxLayout(body);

  projectBox_ = new QGroupBox(body);
  projectBox_->setObjectName(QStringLiteral("GrpProjectDetails"));
  NewForm(projectBox_);
  AddEditor(projectBox_, "TntEdCompany", "G_Lb_Company", TOwner::Project, int(PF::Company));
  AddEditor(projectBox_, "TntEdContact", "G_Lb_Contact", TOwner::Project, int(PF::Contact));
  AddEditor(projectBox_, "TntEdAddress", "G_Lb_Address", TOwner::Project, int(PF::Address));
  AddEditor(projectBox_, "TntEdPhone", "G_Lb_Phone", TOwner::Project, int(PF::Phone));
  AddEditor(projectBox_, "TntEdFax", "G_Lb_Fax", TOwner::Project, int(PF::Fax));
  AddEditor(projectBox_, "TntEdEmail", "G_Lb_Email", TOwner::Project, int(PF::EMail));
  {
    auto* label = new QLabel(projectBox_);
    date_ = new QDateEdit(projectBox_);
    date_->setObjectName(QStringLiteral("DtTmPickerDate"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    label->setBuddy(date_);
    static_cast<QFormLayout*>(projectBox_->layout())->addRow(label, date_);
    labels_.emplace_back(label, "G_Lb_Date");
    connect(date_, &QDateEdit::editingFinished, this, &TFrameProject::WriteDate);
  }
  AddEditor(projectBox_, "TntEdContractNum", "G_Lb_ContractNum", TOwner::Project,
            int(PF::ContractNumber));
  AddEditor(projectBox_, "TntEdProject", "G_Lb_Project", TOwner::Project, int(PF::ProjectTitle));
  AddEditor(projectBox_, "TntEdProjectNum", "G_Lb_ProjectNum", TOwner::Project,
            int(PF::ProjectNumber));
  AddEditor(projectBox_, "TntEdStructPlanShtNum", "G_Lb_StructPlanShtNum", TOwner::Project,
            int(PF::PlanSheetNumber));
  AddEditor(projectBox_, "TntEdDesignedBy", "G_Lb_DesignedBy", TOwner::Project,
            int(PF::DesignedBy));
  AddEditor(projectBox_, "TntEdCheckedBy", "G_Lb_CheckedBy", TOwner::Project, int(PF::CheckedBy));
  {
    auto* label = new QLabel(projectBox_);
    comments_ = new QPlainTextEdit(projectBox_);
    comments_->setObjectName(QStringLiteral("TntMemoReportComments"));
    comments_->setTabChangesFocus(true);
    comments_->setMinimumHeight(60);
    comments_->installEventFilter(this);
    label->setBuddy(comments_);
    static_cast<QFormLayout*>(projectBox_->layout())->addRow(label, comments_);
    labels_.emplace_back(label, "G_Lb_ReportComments");
  }
  columns->addWidget(projectBox_, 1);

  auto* right = new QVBoxLayout();
  billBox_ = new QGroupBox(body);
  billBox_->setObjectName(QStringLiteral("GrpOrderDetailsBill"));
  auto* billForm = NewForm(billBox_);
  fillBill_ = new QCheckBox(billBox_);
  fillBill_->setObjectName(QStringLiteral("TntChkBoxFillBill"));
  billForm->addRow(fillBill_);
  AddEditor(billBox_, "TntEdCustomerIdBill", "G_Lb_CustomerIdBill", TOwner::Order,
            int(OF::CustomerId));
  AddEditor(billBox_, "TntEdOrderIdBill", "G_Lb_OrderIdBill", TOwner::Order, int(OF::OrderId));
  AddEditor(billBox_, "TntEdCompanyBill", "G_Lb_CompanyBill", TOwner::Billing, int(AF::Company));
  AddEditor(billBox_, "TntEdAddr1Bill", "G_Lb_Addr1Bill", TOwner::Billing, int(AF::AddressLine1));
  AddEditor(billBox_, "TntEdAddr2Bill", "G_Lb_Addr2Bill", TOwner::Billing, int(AF::AddressLine2));
  AddEditor(billBox_, "TntEdCityBill", "G_Lb_CityBill", TOwner::Billing, int(AF::City));
  AddEditor(billBox_, "TntEdZipCodeBill", "G_Lb_ZipCodeBill", TOwner::Billing, int(AF::ZipCode));
  AddEditor(billBox_, "TntEdCountryBill", "G_Lb_CountryBill", TOwner::Billing, int(AF::Country));
  right->addWidget(billBox_);

  shipBox_ = new QGroupBox(body);
  shipBox_->setObjectName(QStringLiteral("GrpOrderDetailsShip"));
  auto* shipForm = NewForm(shipBox_);
  fillShip_ = new QCheckBox(shipBox_);
  fillShip_->setObjectName(QStringLiteral("TntChkBoxFillShip"));
  shipForm->addRow(fillShip_);
  AddEditor(shipBox_, "TntEdCompanyShip", "G_Lb_CompanyShip", TOwner::Shipping, int(AF::Company));
  AddEditor(shipBox_, "TntEdAddr1Ship", "G_Lb_Addr1Ship", TOwner::Shipping, int(AF::AddressLine1));
  AddEditor(shipBox_, "TntEdAddr2Ship", "G_Lb_Addr2Ship", TOwner::Shipping, int(AF::AddressLine2));
  AddEditor(shipBox_, "TntEdCityShip", "G_Lb_CityShip", TOwner::Shipping, int(AF::City));
  AddEditor(shipBox_, "TntEdZipCodeShip", "G_Lb_ZipCodeShip", TOwner::Shipping, int(AF::ZipCode));
  AddEditor(shipBox_, "TntEdCountryShip", "G_Lb_CountryShip", TOwner::Shipping, int(AF::Country));
  AddEditor(shipBox_, "TntEdContactShip", "G_Lb_ContactShip", TOwner::Order,
            int(OF::ContactPerson));
  AddEditor(shipBox_, "TntEdPhoneShip", "G_Lb_PhoneShip", TOwner::Order, int(OF::Phone));
  AddEditor(shipBox_, "TntEdEmailShip", "G_Lb_EmailShip", TOwner::Order, int(OF::EMail));
  right->addWidget(shipBox_);
  right->addStretch(1);
  columns->addLayout(right, 1);

  connect(fillBill_, &QCheckBox::toggled, this, &TFrameProject::UpdateBlocks);
  connect(fillShip_, &QCheckBox::toggled, this, &TFrameProject::UpdateBlocks);
  UpdateBlocks();
}

QLineEdit* TFrameProject::AddEditor(QWidget* box, const char* name, const char* labelKey,
                                    TOwner owner, int field) {
  auto* label = new QLabel(box);
  auto* edit = new QLineEdit(box);
  edit->setObjectName(QString::fromLatin1(name));
  label->setBuddy(edit);
  static_cast<QFormLayout*>(box->layout())->addRow(label, edit);
  editors_.push_back({edit, label, labelKey, owner, field});
  const std::size_t index = editors_.size() - 1;
  connect(edit, &QLineEdit::editingFinished, this, [this, index] { WriteText(editors_[index]); });
  return edit;
}

std::string TFrameProject::ModelText(const TTextEditor& editor) const {
  const TDiaProject& project = context_.Document->Project();
  switch (editor.Owner) {
    case TOwner::Project:
      return project.Text(static_cast<PF>(editor.Field));
    case TOwner::Order:
      return project.PurchaseOrder().Text(static_cast<OF>(editor.Field));
    case TOwner::Billing:
      return project.PurchaseOrder().BillingAddress().Text(static_cast<AF>(editor.Field));
    case TOwner::Shipping:
      return project.PurchaseOrder().ShippingAddress().Text(static_cast<AF>(editor.Field));
  }
  return {};
}

void TFrameProject::WriteText(const TTextEditor& editor) {
  TDiaProject& project = context_.Document->Project();
  const std::string value = editor.Edit->text().toStdString();
  switch (editor.Owner) {
    case TOwner::Project:
      project.SetText(static_cast<PF>(editor.Field), value);
      break;
    case TOwner::Order:
      project.PurchaseOrder().SetText(static_cast<OF>(editor.Field), value);
      break;
    case TOwner::Billing:
      project.PurchaseOrder().BillingAddress().SetText(static_cast<AF>(editor.Field), value);
      break;
    case TOwner::Shipping:
      project.PurchaseOrder().ShippingAddress().SetText(static_cast<AF>(editor.Field), value);
      break;
  }
}

void TFrameProject::WriteDate() {
  TDiaProject& project = context_.Document->Project();
  if (date_->date() == ToQDate(project.Date())) return;
  project.SetDate(static_cast<double>(kDateBase.daysTo(date_->date())));
}

void TFrameProject::WriteComments() {
  context_.Document->Project().SetText(PF::ReportComments, comments_->toPlainText().toStdString());
}

bool TFrameProject::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comments_ && event->type() == QEvent::FocusOut) WriteComments();
  return QWidget::eventFilter(watched, event);
}

void TFrameProject::Localize() {
  const TLocalization& loc = *context_.Localization;
  projectBox_->setTitle(loc.GetText("G_Lb_ProjectDetails"));
  billBox_->setTitle(loc.GetText("G_Lb_OrderDetailsBill"));
  shipBox_->setTitle(loc.GetText("G_Lb_OrderDetailsShip"));
  fillBill_->setText(loc.GetText("G_Lb_FillBill"));
  fillShip_->setText(loc.GetText("G_Lb_FillShip"));
  for (const auto& editor : editors_) editor.Label->setText(loc.GetText(editor.LabelKey));
  for (const auto& [label, key] : labels_) label->setText(loc.GetText(key));
}

void TFrameProject::Refresh() {
  for (const auto& editor : editors_) {
    const QString text = QString::fromStdString(ModelText(editor));
    if (editor.Edit->text() != text) editor.Edit->setText(text);
  }
  const TDiaProject& project = context_.Document->Project();
  {
    const QSignalBlocker blocker(date_);
    date_->setDate(ToQDate(project.Date()));
  }
  const QString comments = QString::fromStdString(project.Text(PF::ReportComments));
  if (comments_->toPlainText() != comments) comments_->setPlainText(comments);
}

bool TFrameProject::BlockHoldsData(bool billing) const {
  for (const auto& editor : editors_) {
    if (editor.Edit->parentWidget() == (billing ? billBox_ : shipBox_) &&
        !ModelText(editor).empty())
      return true;
  }
  return false;
}

void TFrameProject::ProjectInstalled() {
  fillBill_->setChecked(BlockHoldsData(true));
  fillShip_->setChecked(BlockHoldsData(false));
  UpdateBlocks();
}

void TFrameProject::UpdateBlocks() {
  for (const auto& editor : editors_) {
    QWidget* box = editor.Edit->parentWidget();
    if (box == projectBox_) continue;
    const bool on = (box == billBox_ ? fillBill_ : fillShip_)->isChecked();
    editor.Edit->setEnabled(on);
    editor.Label->setEnabled(on);
  }
}

}  // namespace vzdia
