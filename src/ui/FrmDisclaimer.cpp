/*
 * Builds the disclaimer dialog: a read-only text box with the localized disclaimer text, kept at a
 * fixed 520 by 300 size with an always-visible vertical scroll bar, above a right-aligned Close
 * button that accepts the dialog.
 */
#include "ui/FrmDisclaimer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/LocalizationManager.h"
#include "ui/TextBox.h"

namespace vzdia {

TFrmDisclaimer::TFrmDisclaimer(const TLocalizationManager& localization, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FrmDisclaimer"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The title reuses the Help menu entry's text; removing '&' drops the accelerator marker from
  // it.
  setWindowTitle(localization.GetText("G_SubMenuEntry_Help_Disclaimer").remove(QLatin1Char('&')));
  auto* text = new TTextBox(localization.GetText("G_Disclaimer"), this);
  text->setObjectName(QStringLiteral("TntMemoDisclaimer"));
  text->setReadOnly(true);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setFixedSize(520, 300);
  auto* close = new QPushButton(localization.GetText("G_Dlg_Btn_Close"), this);
  close->setObjectName(QStringLiteral("TntBtnClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
  // SetFixedSize keeps the window at the layout's size hint, so the user cannot resize the dialog.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace vzdia
