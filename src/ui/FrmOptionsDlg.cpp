/*
 * Edits the application options in a dialog. The constructor only builds and names the widgets and
 * connects them; texts, the language list and the values are set by Prepare, so Execute calls
 * Prepare before exec(). accept turns the widgets back into a TOptionsChoice and applies it to
 * options_. Cancel and Escape leave options_ untouched. The grid resolution is kept in inches in
 * gridInches_, with shownImperial_ telling the unit the editor currently shows; OnUnitsToggled
 * converts between them, and LimitGridResolution keeps the value within its limits.
 */
#include "ui/FrmOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/OptionsUseCases.h"
#include "app/PaperSize.h"
#include "data/AppOptions.h"
#include "data/LocalizationManager.h"
#include "ui/NumEdit.h"
#include "ui/UiText.h"

namespace vzdia {

namespace {

// A bold section heading, whose text Relabel sets later.
QLabel* GroupLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// Returns the same pointer, so a new widget can be named within its own assignment.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

TFrmOptionsDlg::TFrmOptionsDlg(const TLocalizationManager& localization, TAppOptions& options,
                               QWidget* parent)
    : QDialog(parent), localization_(localization), options_(options) {
  setObjectName(QStringLiteral("FrmOptionsDlg"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  startGroup_ = GroupLabel(this, "TntLbStartOptions");
  openLastProject_ = Named(new QCheckBox(this), "TntChkBoxOpenLastProject");
  languageGroup_ = GroupLabel(this, "TntLbLanguage");
  languages_ = Named(new QListWidget(this), "HTMLBLanguage");
  languages_->setSelectionMode(QAbstractItemView::SingleSelection);
  languages_->setIconSize(QSize(24, 16));
  languages_->setFixedHeight(120);
  unitsGroup_ = GroupLabel(this, "TntLbUnits");
  siUnits_ = Named(new QRadioButton(this), "TntRdBtnSIUnits");
  imperialUnits_ = Named(new QRadioButton(this), "TntRdBtnImperialUnits");
  paperLabel_ = Named(new QLabel(this), "TntLbPaper");
  paper_ = Named(new QComboBox(this), "TntCbPaper");
  gridGroup_ = GroupLabel(this, "TntLbGridView");
  snapToGrid_ = Named(new QCheckBox(this), "TntChkBoxSnapToGrid");
  gridResolutionLabel_ = Named(new QLabel(this), "TntLbGridResolution");
  gridResolution_ = Named(new TNumEdit(this), "AdvEdGridResolution");
  // Beyond its limits a resolution is kept at the limit and told (LimitGridResolution).
  gridResolution_->setRange(0.0, 1e9);
  // Called with true so that a note left by an earlier value beyond the limits is cleared, even
  // when the new value is within them.
  connect(gridResolution_, &TNumEdit::committed, this, [this] { LimitGridResolution(true); });
  updateGroup_ = GroupLabel(this, "TntLbOnlineUpdate");
  autoSearchUpdate_ = Named(new QCheckBox(this), "TntChkBoxAutoSearchUpdate");
  useProxy_ = Named(new QCheckBox(this), "TntChkBoxUseProxy");
  proxyServerLabel_ = Named(new QLabel(this), "TntLbProxyServer");
  proxyServer_ = Named(new QLineEdit(this), "TntEdProxyServer");
  proxyUserLabel_ = Named(new QLabel(this), "TntLbUserName");
  proxyUser_ = Named(new QLineEdit(this), "TntEdProxyUser");
  proxyPasswordLabel_ = Named(new QLabel(this), "TntLbPassword");
  proxyPassword_ = Named(new QLineEdit(this), "TntEdProxyPassword");
  proxyPassword_->setEchoMode(QLineEdit::Password);
  ok_ = Named(new QPushButton(this), "TntBtnOk");
  // Enter in the dialog activates OK.
  ok_->setDefault(true);
  cancel_ = Named(new QPushButton(this), "TntBtnCancel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(startGroup_);
  layout->addWidget(openLastProject_);
  layout->addWidget(languageGroup_);
  layout->addWidget(languages_);
  layout->addWidget(unitsGroup_);
  auto* units = new QHBoxLayout;
  units->addWidget(siUnits_);
  units->addWidget(imperialUnits_);
  units->addStretch();
  layout->addLayout(units);
  auto* paper = new QHBoxLayout;
  paper->addWidget(paperLabel_);
  paper->addWidget(paper_);
  paper->addStretch();
  layout->addLayout(paper);
  layout->addWidget(gridGroup_);
  layout->addWidget(snapToGrid_);
  auto* grid = new QHBoxLayout;
  grid->addWidget(gridResolutionLabel_);
  grid->addWidget(gridResolution_);
  grid->addStretch();
  layout->addLayout(grid);
  layout->addWidget(updateGroup_);
  layout->addWidget(autoSearchUpdate_);
  layout->addWidget(useProxy_);
  auto* proxy = new QFormLayout;
  proxy->addRow(proxyServerLabel_, proxyServer_);
  proxy->addRow(proxyUserLabel_, proxyUser_);
  proxy->addRow(proxyPasswordLabel_, proxyPassword_);
  layout->addLayout(proxy);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(useProxy_, &QCheckBox::toggled, this, &TFrmOptionsDlg::ApplyProxyEnabling);
  // Only the imperial button is connected. The two radio buttons are exclusive, so switching
  // either way toggles this one.
  connect(imperialUnits_, &QRadioButton::toggled, this, &TFrmOptionsDlg::OnUnitsToggled);
  connect(ok_, &QPushButton::clicked, this, &TFrmOptionsDlg::accept);
  connect(cancel_, &QPushButton::clicked, this, &TFrmOptionsDlg::reject);
}

void TFrmOptionsDlg::Relabel() {
  const auto text = [this](const char* key) { return localization_.GetText(key); };
  setWindowTitle(text("G_OptionsDlg_FrmTitle"));
  startGroup_->setText(text("G_OptionsDlg_Lb_StartOptions"));
  openLastProject_->setText(text("G_OptionsDlg_ChkBox_OpenLastProject"));
  languageGroup_->setText(text("G_OptionsDlg_Lb_Language"));
  unitsGroup_->setText(text("G_OptionsDlg_Lb_Units"));
  siUnits_->setText(text("G_OptionsDlg_RdBtn_SIUnits"));
  imperialUnits_->setText(text("G_OptionsDlg_RdBtn_ImperialUnits"));
  paperLabel_->setText(text("G_OptionsDlg_Lb_Paper"));
  // The items are rebuilt, which clears the selection, so Prepare sets the paper index only after
  // Relabel.
  paper_->clear();
  // The stored choice in the item's data: empty for the paper of the language's country.
  paper_->addItem(text("G_OptionsDlg_CbItem_PaperByLanguage"), QString());
  paper_->addItem(text("G_OptionsDlg_CbItem_PaperA4"),
                  QString::fromStdString(PaperName(TPaper::A4)));
  paper_->addItem(text("G_OptionsDlg_CbItem_PaperLetter"),
                  QString::fromStdString(PaperName(TPaper::Letter)));
  gridGroup_->setText(text("G_OptionsDlg_Lb_GridView"));
  snapToGrid_->setText(text("G_OptionsDlg_ChkBox_SnapToGrid"));
  gridResolutionLabel_->setText(text("G_OptionsDlg_Lb_GridResolution"));
  updateGroup_->setText(text("G_OptionsDlg_Lb_OnlineUpdate"));
  autoSearchUpdate_->setText(text("G_OptionsDlg_ChkBox_AutoSearchUpdate"));
  useProxy_->setText(text("G_OptionsDlg_ChkBox_UseProxy"));
  proxyServerLabel_->setText(text("G_OptionsDlg_Lb_ProxyServer"));
  proxyUserLabel_->setText(text("G_OptionsDlg_Lb_UserName"));
  proxyPasswordLabel_->setText(text("G_OptionsDlg_Lb_Password"));
  ok_->setText(text("G_Dlg_Btn_Ok"));
  cancel_->setText(text("G_Dlg_Btn_Cancel"));
}

void TFrmOptionsDlg::FillLanguages() {
  languages_->clear();
  for (int i = 0; i < localization_.LocaleCount(); ++i) {
    const TLMLocaleEntry& locale = localization_.GetLocale(i);
    // Rows are added in locale index order, so row i is locale i. Prepare relies on this when it
    // sets the current row from FindLocaleByName.
    auto* item = new QListWidgetItem(locale.LangName, languages_);
    item->setData(Qt::UserRole, QString::fromStdString(locale.LocaleName()));
    if (locale.HasFlag()) {
      QPixmap flag;
      // A flag that does not load as a BMP leaves a null pixmap and so an empty icon.
      flag.loadFromData(locale.Flag.data(), static_cast<uint>(locale.Flag.size()), "BMP");
      item->setIcon(QIcon(flag));
    }
  }
}

void TFrmOptionsDlg::Prepare() {
  Relabel();
  FillLanguages();
  const TOptionsChoice choice = CurrentOptionsChoice(options_);
  openLastProject_->setChecked(choice.OpenLastProject);
  const int current = localization_.FindLocaleByName(choice.Language.toStdString());
  // If the result is -1, no row is current, and Choice then leaves Language unset.
  languages_->setCurrentRow(current);
  // Both are set before the units buttons change, so that OnUnitsToggled compares against the
  // stored unit.
  shownImperial_ = choice.ImperialUnits;
  gridInches_ = choice.GridRes;
  {
    // The signal is blocked so that setting the stored unit does not run a unit conversion of a
    // resolution not yet shown.
    const QSignalBlocker block(imperialUnits_);
    (choice.ImperialUnits ? imperialUnits_ : siUnits_)->setChecked(true);
  }
  const auto paper = ParsePaper(choice.Paper.toStdString());
  // A paper name that does not parse selects the by-language item, whose data is empty.
  paper_->setCurrentIndex(
      paper_->findData(paper ? QString::fromStdString(PaperName(*paper)) : QString()));
  snapToGrid_->setChecked(choice.SnapToGrid);
  // The format comes before the value, so the value is shown with the unit's suffix and decimals.
  gridResolution_->SetFormat(QString::fromStdString(GridResolutionSuffix(choice.ImperialUnits)),
                             GridResolutionDecimals(choice.ImperialUnits));
  gridResolution_->SetValue(GridResolutionToDisplay(choice.GridRes, choice.ImperialUnits));
  autoSearchUpdate_->setChecked(choice.AutoSearchUpdate);
  useProxy_->setChecked(choice.UseProxy);
  proxyServer_->setText(choice.ProxyAddress);
  proxyUser_->setText(choice.ProxyUser);
  proxyPassword_->setText(choice.ProxyPassword);
  // Called directly because setChecked emits toggled only when the state changes.
  ApplyProxyEnabling();
}

bool TFrmOptionsDlg::Execute() {
  Prepare();
  return exec() == QDialog::Accepted;
}

void TFrmOptionsDlg::ApplyProxyEnabling() {
  const bool use = useProxy_->isChecked();
  // The six proxy widgets are enabled or disabled together. Disabled fields keep their text, and
  // Choice still copies it.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{proxyServerLabel_, proxyServer_, proxyUserLabel_, proxyUser_,
                                       proxyPasswordLabel_, proxyPassword_})
    widget->setEnabled(use);
}

void TFrmOptionsDlg::OnUnitsToggled() {
  // The resolution keeps its length when the unit of the field changes.
  const bool imperial = imperialUnits_->isChecked();
  // The toggle fires for both the button that is switched on and the one switched off. This guard
  // keeps a single conversion per change.
  if (imperial == shownImperial_) return;
  // Commits the typed text first, so the conversion uses what is on screen.
  gridResolution_->interpretText();
  // The on-screen value is read in the old unit; the same length is then shown in the new unit.
  gridInches_ = GridResolutionInches(gridResolution_->value(), shownImperial_, gridInches_);
  shownImperial_ = imperial;
  gridResolution_->SetFormat(QString::fromStdString(GridResolutionSuffix(imperial)),
                             GridResolutionDecimals(imperial));
  gridResolution_->SetValue(GridResolutionToDisplay(gridInches_, imperial));
}

void TFrmOptionsDlg::LimitGridResolution(bool clearNote) const {
  const double typed = gridResolution_->value();
  const double kept = vzdia::LimitGridResolution(typed, shownImperial_);
  // Nothing is done when the value is within the limits and no note is to be cleared, which is the
  // case when Choice calls this with false.
  if (kept == typed && !clearNote) return;
  if (kept != typed) gridResolution_->SetValue(kept);
  // Also clears the note of a value beyond the limits typed before.
  gridResolution_->TellLimit(typed, kept, TextLookup(localization_));
}

// Although const, this commits the typed text and may set the editor to its limit before reading
// it. GridRes is converted to inches from the unit that is checked at that moment.
TOptionsChoice TFrmOptionsDlg::Choice() const {
  TOptionsChoice choice;
  choice.OpenLastProject = openLastProject_->isChecked();
  if (const QListWidgetItem* item = languages_->currentItem())
    choice.Language = item->data(Qt::UserRole).toString();
  choice.ImperialUnits = imperialUnits_->isChecked();
  choice.Paper = paper_->currentData().toString();
  choice.SnapToGrid = snapToGrid_->isChecked();
  // The typed text counts even when the editor has not been left yet.
  gridResolution_->interpretText();
  LimitGridResolution(false);
  choice.GridRes =
      GridResolutionInches(gridResolution_->value(), choice.ImperialUnits, gridInches_);
  choice.AutoSearchUpdate = autoSearchUpdate_->isChecked();
  choice.UseProxy = useProxy_->isChecked();
  choice.ProxyAddress = proxyServer_->text();
  choice.ProxyUser = proxyUser_->text();
  choice.ProxyPassword = proxyPassword_->text();
  return choice;
}

void TFrmOptionsDlg::accept() {
  // The options change only here; Cancel goes to reject and writes nothing.
  ApplyOptionsChoice(options_, Choice());
  QDialog::accept();
}

}  // namespace vzdia
