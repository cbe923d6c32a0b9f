/*
 * Edits the project details and the billing and shipping order details through line editors, a
 * date editor and a comments memo. Each editor writes its field to the project through a page
 * command when it finishes editing. BindEditor records each line editor with its label, label key,
 * owner and field in editors_, which Localize, Refresh, BlockHoldsData and UpdateBlocks all walk.
 * Refresh copies the model back into the widgets. The two fill check boxes enable the billing and
 * shipping blocks, and ProjectInstalled sets them from whether each block holds any text.
 */
#include "ui/FrameProject.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <optional>

#include "app/ProjectUseCases.h"
#include "app/ProjectDates.h"
#include "data/Localization.h"
#include "ui/PageContext.h"
#include "ui/ProjectDocument.h"
#include "ui_FrameProject.h"

namespace vzdia {
namespace {

using PF = TDiaProject::Field;
using OF = TPurchaseOrderData::Field;
using AF = TAddress::Field;
using O = TProjectTextOwner;

// The editor's date of a project date; the editor's minimum, which it shows as "-", for a
// project without a date.
QDate ToQDate(double projectDate, const QDateEdit& editor) {
  const std::optional<TCalendarDay> day = ProjectDateToCalendar(projectDate);
  if (!day) return editor.minimumDate();
  return QDate(day->Year, static_cast<int>(day->Month), static_cast<int>(day->Day));
}

}  // namespace

TFrameProject::TFrameProject(const TPageContext& context, QWidget* parent)
    : TPage(context, parent), ui_(std::make_unique<Ui::FrameProject>()) {
  ui_->setupUi(this);
  Ui::FrameProject& u = *ui_;
  // Each binding's owner and field name the model text the editor reads and writes. Which block
  // enables an editor is decided later by its parent widget, not by its owner, so order-owned
  // fields follow the block they sit in.
  BindEditor(u.TntEdCompany, u.LbCompany, "G_Lb_Company", O::Project, int(PF::Company));
  BindEditor(u.TntEdContact, u.LbContact, "G_Lb_Contact", O::Project, int(PF::Contact));
  BindEditor(u.TntEdAddress, u.LbAddress, "G_Lb_Address", O::Project, int(PF::Address));
  BindEditor(u.TntEdPhone, u.LbPhone, "G_Lb_Phone", O::Project, int(PF::Phone));
  BindEditor(u.TntEdFax, u.LbFax, "G_Lb_Fax", O::Project, int(PF::Fax));
  BindEditor(u.TntEdEmail, u.LbEmail, "G_Lb_Email", O::Project, int(PF::EMail));
  BindEditor(u.TntEdContractNum, u.LbContractNum, "G_Lb_ContractNum", O::Project,
             int(PF::ContractNumber));
  BindEditor(u.TntEdProject, u.LbProject, "G_Lb_Project", O::Project, int(PF::ProjectTitle));
  BindEditor(u.TntEdProjectNum, u.LbProjectNum, "G_Lb_ProjectNum", O::Project,
             int(PF::ProjectNumber));
  BindEditor(u.TntEdStructPlanShtNum, u.LbStructPlanShtNum, "G_Lb_StructPlanShtNum", O::Project,
             int(PF::PlanSheetNumber));
  BindEditor(u.TntEdDesignedBy, u.LbDesignedBy, "G_Lb_DesignedBy", O::Project, int(PF::DesignedBy));
  BindEditor(u.TntEdCheckedBy, u.LbCheckedBy, "G_Lb_CheckedBy", O::Project, int(PF::CheckedBy));

  BindEditor(u.TntEdCustomerIdBill, u.LbCustomerIdBill, "G_Lb_CustomerIdBill", O::Order,
             int(OF::CustomerId));
  BindEditor(u.TntEdOrderIdBill, u.LbOrderIdBill, "G_Lb_OrderIdBill", O::Order, int(OF::OrderId));
  BindEditor(u.TntEdCompanyBill, u.LbCompanyBill, "G_Lb_CompanyBill", O::Billing, int(AF::Company));
  BindEditor(u.TntEdAddr1Bill, u.LbAddr1Bill, "G_Lb_Addr1Bill", O::Billing, int(AF::AddressLine1));
  BindEditor(u.TntEdAddr2Bill, u.LbAddr2Bill, "G_Lb_Addr2Bill", O::Billing, int(AF::AddressLine2));
  BindEditor(u.TntEdCityBill, u.LbCityBill, "G_Lb_CityBill", O::Billing, int(AF::City));
  BindEditor(u.TntEdZipCodeBill, u.LbZipCodeBill, "G_Lb_ZipCodeBill", O::Billing, int(AF::ZipCode));
  BindEditor(u.TntEdCountryBill, u.LbCountryBill, "G_Lb_CountryBill", O::Billing, int(AF::Country));

  BindEditor(u.TntEdCompanyShip, u.LbCompanyShip, "G_Lb_CompanyShip", O::Shipping,
             int(AF::Company));
  BindEditor(u.TntEdAddr1Ship, u.LbAddr1Ship, "G_Lb_Addr1Ship", O::Shipping, int(AF::AddressLine1));
  BindEditor(u.TntEdAddr2Ship, u.LbAddr2Ship, "G_Lb_Addr2Ship", O::Shipping, int(AF::AddressLine2));
  BindEditor(u.TntEdCityShip, u.LbCityShip, "G_Lb_CityShip", O::Shipping, int(AF::City));
  BindEditor(u.TntEdZipCodeShip, u.LbZipCodeShip, "G_Lb_ZipCodeShip", O::Shipping,
             int(AF::ZipCode));
  BindEditor(u.TntEdCountryShip, u.LbCountryShip, "G_Lb_CountryShip", O::Shipping,
             int(AF::Country));
  BindEditor(u.TntEdContactShip, u.LbContactShip, "G_Lb_ContactShip", O::Order,
             int(OF::ContactPerson));
  BindEditor(u.TntEdPhoneShip, u.LbPhoneShip, "G_Lb_PhoneShip", O::Order, int(OF::Phone));
  BindEditor(u.TntEdEmailShip, u.LbEmailShip, "G_Lb_EmailShip", O::Order, int(OF::EMail));

  // The date editor writes on editingFinished. QPlainTextEdit has no such signal, so the memo
  // writes when it loses focus, through the event filter.
  u.DtTmPickerDate->setDisplayFormat(QString::fromLatin1(kProjectDateEditorFormat));
  connect(u.DtTmPickerDate, &QDateEdit::editingFinished, this, &TFrameProject::WriteDate);
  u.TntMemoReportComments->installEventFilter(this);
  connect(u.TntChkBoxFillBill, &QCheckBox::toggled, this, &TFrameProject::UpdateBlocks);
  connect(u.TntChkBoxFillShip, &QCheckBox::toggled, this, &TFrameProject::UpdateBlocks);
  // Called once here so the block editors start enabled or disabled to match the check boxes'
  // initial state.
  UpdateBlocks();
  Follow();
}

TFrameProject::~TFrameProject() = default;

void TFrameProject::BindEditor(QLineEdit* edit, QLabel* label, const char* labelKey,
                               TProjectTextOwner owner, int field) {
  // The lambda captures the editor's index rather than a reference, because later push_back calls
  // may reallocate editors_ and move its elements.
  editors_.push_back({edit, label, labelKey, owner, field});
  const std::size_t index = editors_.size() - 1;
  connect(edit, &QLineEdit::editingFinished, this, [this, index] { WriteText(editors_[index]); });
}

std::string TFrameProject::ModelText(const TTextEditor& editor) const {
  return ProjectText(context_.Document->Project(), editor.Owner, editor.Field);
}

void TFrameProject::WriteText(const TTextEditor& editor) {
  // The text is read before the command runs and is passed to SetProjectText without being
  // compared with the model first.
  const std::string text = editor.Edit->text().toStdString();
  RunPageCommand(context_, [&] {
    SetProjectText(context_.Document->Project(), editor.Owner, editor.Field, text);
  });
}

void TFrameProject::WriteDate() {
  TDiaProject& project = context_.Document->Project();
  const QDate date = ui_->DtTmPickerDate->date();
  // Nothing is written while the editor still shows the model's date. For a project without a date
  // that date is the minimum, so this check also covers an untouched "-".
  if (date == ToQDate(project.Date(), *ui_->DtTmPickerDate)) return;
  // Choosing the minimum returns without writing, so a stored date is never cleared from here.
  if (date == ui_->DtTmPickerDate->minimumDate()) return;  // "-": no date chosen
  RunPageCommand(context_, [&] {
    SetProjectDate(project,
                   ProjectDateFromCalendar({date.year(), static_cast<unsigned>(date.month()),
                                            static_cast<unsigned>(date.day())}));
  });
}

void TFrameProject::WriteComments() {
  const std::string comments = ui_->TntMemoReportComments->toPlainText().toStdString();
  RunPageCommand(context_, [&] {
    SetProjectText(context_.Document->Project(), O::Project, static_cast<int>(PF::ReportComments),
                   comments);
  });
}

bool TFrameProject::eventFilter(QObject* watched, QEvent* event) {
  // Every focus loss of the memo writes its text. The event is then passed on to the base filter,
  // so the memo still handles it.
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
    // Only differing texts are set, so when the model is unchanged an editor the user is typing in
    // keeps its text and cursor.
    if (editor.Edit->text() != text) editor.Edit->setText(text);
  }
  const TDiaProject& project = context_.Document->Project();
  {
    // Signals are blocked so that setting the model's date does not notify the editor's listeners.
    const QSignalBlocker blocker(ui_->DtTmPickerDate);
    ui_->DtTmPickerDate->setDate(ToQDate(project.Date(), *ui_->DtTmPickerDate));
  }
  const QString comments = QString::fromStdString(project.Text(PF::ReportComments));
  if (ui_->TntMemoReportComments->toPlainText() != comments)
    ui_->TntMemoReportComments->setPlainText(comments);
}

// A block holds data when any editor whose parent widget is that block's group box has non-empty
// model text. A billing value of true selects the billing group; false selects the shipping group.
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
  // setChecked emits toggled only when the state changes, so UpdateBlocks is called afterwards for
  // the case where both boxes keep their state.
  ui_->TntChkBoxFillBill->setChecked(BlockHoldsData(true));
  ui_->TntChkBoxFillShip->setChecked(BlockHoldsData(false));
  UpdateBlocks();
}

void TFrameProject::UpdateBlocks() {
  for (const auto& editor : editors_) {
    QWidget* box = editor.Edit->parentWidget();
    // Project detail editors are not touched here. Any other editor follows the billing check box
    // if its parent is the billing group, and the shipping check box otherwise.
    if (box == ui_->GrpProjectDetails) continue;
    const bool on =
        (box == ui_->GrpOrderDetailsBill ? ui_->TntChkBoxFillBill : ui_->TntChkBoxFillShip)
            ->isChecked();
    editor.Edit->setEnabled(on);
    editor.Label->setEnabled(on);
  }
}

}  // namespace vzdia
