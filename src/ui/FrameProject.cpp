#include "ui/FrameProject.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <optional>

#include "app/ProjectDates.h"
#include "data/Localization.h"
#include "ui/ProjectDocument.h"
#include "ui_FrameProject.h"

namespace vzdia {
namespace {

using PF = TDiaProject::Field;
using OF = TPurchaseOrderData::Field;
using AF = TAddress::Field;

// The editor's date of a project date; the editor's minimum, which it shows as "-", for a
// project without a date.
QDate ToQDate(double projectDate, const QDateEdit& editor) {
  const std::optional<TCalendarDay> day = ProjectDateToCalendar(projectDate);
  if (!day) return editor.minimumDate();
  return QDate(day->Year, static_cast<int>(day->Month), static_cast<int>(day->Day));
}

}  // namespace

TFrameProject::TFrameProject(const TPageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), ui_(std::make_unique<Ui::FrameProject>()) {
  ui_->setupUi(this);
  Ui::FrameProject& u = *ui_;
  BindEditor(u.TntEdCompany, u.LbCompany, "G_Lb_Company", TOwner::Project, int(PF::Company));
  BindEditor(u.TntEdContact, u.LbContact, "G_Lb_Contact", TOwner::Project, int(PF::Contact));
  BindEditor(u.TntEdAddress, u.LbAddress, "G_Lb_Address", TOwner::Project, int(PF::Address));
  BindEditor(u.TntEdPhone, u.LbPhone, "G_Lb_Phone", TOwner::Project, int(PF::Phone));
  BindEditor(u.TntEdFax, u.LbFax, "G_Lb_Fax", TOwner::Project, int(PF::Fax));
  BindEditor(u.TntEdEmail, u.LbEmail, "G_Lb_Email", TOwner::Project, int(PF::EMail));
  BindEditor(u.TntEdContractNum, u.LbContractNum, "G_Lb_ContractNum", TOwner::Project,
             int(PF::ContractNumber));
  BindEditor(u.TntEdProject, u.LbProject, "G_Lb_Project", TOwner::Project, int(PF::ProjectTitle));
  BindEditor(u.TntEdProjectNum, u.LbProjectNum, "G_Lb_ProjectNum", TOwner::Project,
             int(PF::ProjectNumber));
  BindEditor(u.TntEdStructPlanShtNum, u.LbStructPlanShtNum, "G_Lb_StructPlanShtNum",
             TOwner::Project, int(PF::PlanSheetNumber));
  BindEditor(u.TntEdDesignedBy, u.LbDesignedBy, "G_Lb_DesignedBy", TOwner::Project,
             int(PF::DesignedBy));
  BindEditor(u.TntEdCheckedBy, u.LbCheckedBy, "G_Lb_CheckedBy", TOwner::Project,
             int(PF::CheckedBy));

  BindEditor(u.TntEdCustomerIdBill, u.LbCustomerIdBill, "G_Lb_CustomerIdBill", TOwner::Order,
             int(OF::CustomerId));
  BindEditor(u.TntEdOrderIdBill, u.LbOrderIdBill, "G_Lb_OrderIdBill", TOwner::Order,
             int(OF::OrderId));
  BindEditor(u.TntEdCompanyBill, u.LbCompanyBill, "G_Lb_CompanyBill", TOwner::Billing,
             int(AF::Company));
  BindEditor(u.TntEdAddr1Bill, u.LbAddr1Bill, "G_Lb_Addr1Bill", TOwner::Billing,
             int(AF::AddressLine1));
  BindEditor(u.TntEdAddr2Bill, u.LbAddr2Bill, "G_Lb_Addr2Bill", TOwner::Billing,
             int(AF::AddressLine2));
  BindEditor(u.TntEdCityBill, u.LbCityBill, "G_Lb_CityBill", TOwner::Billing, int(AF::City));
  BindEditor(u.TntEdZipCodeBill, u.LbZipCodeBill, "G_Lb_ZipCodeBill", TOwner::Billing,
             int(AF::ZipCode));
  BindEditor(u.TntEdCountryBill, u.LbCountryBill, "G_Lb_CountryBill", TOwner::Billing,
             int(AF::Country));

  BindEditor(u.TntEdCompanyShip, u.LbCompanyShip, "G_Lb_CompanyShip", TOwner::Shipping,
             int(AF::Company));
  BindEditor(u.TntEdAddr1Ship, u.LbAddr1Ship, "G_Lb_Addr1Ship", TOwner::Shipping,
             int(AF::AddressLine1));
  BindEditor(u.TntEdAddr2Ship, u.LbAddr2Ship, "G_Lb_Addr2Ship", TOwner::Shipping,
             int(AF::AddressLine2));
  BindEditor(u.TntEdCityShip, u.LbCityShip, "G_Lb_CityShip", TOwner::Shipping, int(AF::City));
  BindEditor(u.TntEdZipCodeShip, u.LbZipCodeShip, "G_Lb_ZipCodeShip", TOwner::Shipping,
             int(AF::ZipCode));
  BindEditor(u.TntEdCountryShip, u.LbCountryShip, "G_Lb_CountryShip", TOwner::Shipping,
             int(AF::Country));
  BindEditor(u.TntEdContactShip, u.LbContactShip, "G_Lb_ContactShip", TOwner::Order,
             int(OF::ContactPerson));
  BindEditor(u.TntEdPhoneShip, u.LbPhoneShip, "G_Lb_PhoneShip", TOwner::Order, int(OF::Phone));
  BindEditor(u.TntEdEmailShip, u.LbEmailShip, "G_Lb_EmailShip", TOwner::Order, int(OF::EMail));

  connect(u.DtTmPickerDate, &QDateEdit::editingFinished, this, &TFrameProject::WriteDate);
  u.TntMemoReportComments->installEventFilter(this);
  connect(u.TntChkBoxFillBill, &QCheckBox::toggled, this, &TFrameProject::UpdateBlocks);
  connect(u.TntChkBoxFillShip, &QCheckBox::toggled, this, &TFrameProject::UpdateBlocks);
  UpdateBlocks();
}

TFrameProject::~TFrameProject() = default;

void TFrameProject::BindEditor(QLineEdit* edit, QLabel* label, const char* labelKey, TOwner owner,
                               int field) {
  editors_.push_back({edit, label, labelKey, owner, field});
  const std::size_t index = editors_.size() - 1;
  connect(edit, &QLineEdit::editingFinished, this, [this, index] { WriteText(editors_[index]); });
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
  const QDate date = ui_->DtTmPickerDate->date();
  if (date == ToQDate(project.Date(), *ui_->DtTmPickerDate)) return;
  if (date == ui_->DtTmPickerDate->minimumDate()) return;  // "-": no date chosen
  project.SetDate(ProjectDateFromCalendar(
      {date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())}));
}

void TFrameProject::WriteComments() {
  context_.Document->Project().SetText(PF::ReportComments,
                                       ui_->TntMemoReportComments->toPlainText().toStdString());
}

bool TFrameProject::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->TntMemoReportComments && event->type() == QEvent::FocusOut) WriteComments();
  return QWidget::eventFilter(watched, event);
}

void TFrameProject::Localize() {
  const TLocalization& loc = *context_.Localization;
  ui_->GrpProjectDetails->setTitle(loc.GetText("G_Lb_ProjectDetails"));
  ui_->GrpOrderDetailsBill->setTitle(loc.GetText("G_Lb_OrderDetailsBill"));
  ui_->GrpOrderDetailsShip->setTitle(loc.GetText("G_Lb_OrderDetailsShip"));
  ui_->TntChkBoxFillBill->setText(loc.GetText("G_Lb_FillBill"));
  ui_->TntChkBoxFillShip->setText(loc.GetText("G_Lb_FillShip"));
  for (const auto& editor : editors_) editor.Label->setText(loc.GetText(editor.LabelKey));
  ui_->LbDate->setText(loc.GetText("G_Lb_Date"));
  ui_->LbReportComments->setText(loc.GetText("G_Lb_ReportComments"));
}

void TFrameProject::Refresh() {
  for (const auto& editor : editors_) {
    const QString text = QString::fromStdString(ModelText(editor));
    if (editor.Edit->text() != text) editor.Edit->setText(text);
  }
  const TDiaProject& project = context_.Document->Project();
  {
    const QSignalBlocker blocker(ui_->DtTmPickerDate);
    ui_->DtTmPickerDate->setDate(ToQDate(project.Date(), *ui_->DtTmPickerDate));
  }
  const QString comments = QString::fromStdString(project.Text(PF::ReportComments));
  if (ui_->TntMemoReportComments->toPlainText() != comments)
    ui_->TntMemoReportComments->setPlainText(comments);
}

bool TFrameProject::BlockHoldsData(bool billing) const {
  for (const auto& editor : editors_) {
    if (editor.Edit->parentWidget() ==
            (billing ? ui_->GrpOrderDetailsBill : ui_->GrpOrderDetailsShip) &&
        !ModelText(editor).empty())
      return true;
  }
  return false;
}

void TFrameProject::ProjectInstalled() {
  ui_->TntChkBoxFillBill->setChecked(BlockHoldsData(true));
  ui_->TntChkBoxFillShip->setChecked(BlockHoldsData(false));
  UpdateBlocks();
}

void TFrameProject::UpdateBlocks() {
  for (const auto& editor : editors_) {
    QWidget* box = editor.Edit->parentWidget();
    if (box == ui_->GrpProjectDetails) continue;
    const bool on =
        (box == ui_->GrpOrderDetailsBill ? ui_->TntChkBoxFillBill : ui_->TntChkBoxFillShip)
            ->isChecked();
    editor.Edit->setEnabled(on);
    editor.Label->setEnabled(on);
  }
}

}  // namespace vzdia
