#include "main_window/ui/SystemPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/ui/LanguageCombo.h"
#include "core/ui/NamedWidget.h"

namespace mainwindow {

SystemPanel::SystemPanel(QWidget* parent) : WorkPanel(QStringLiteral("pnlSystem"), parent) {
  auto* form = new QFormLayout;
  lblLanguage = core::Named<QLabel>("lblLanguage", this);
  cbbLanguageList = core::Named<core::LanguageCombo>("cbbLanguageList", this);
  form->addRow(lblLanguage, cbbLanguageList);
  lblUnit = core::Named<QLabel>("lblUnit", this);
  rdoMM = core::Named<QRadioButton>("rdoMM", this);
  rdoInch = core::Named<QRadioButton>("rdoInch", this);
  rdoMM->setChecked(true);
  auto* units = new QHBoxLayout;
  units->addWidget(rdoMM);
  units->addWidget(rdoInch);
  units->addStretch();
  form->addRow(lblUnit, units);
  // The unit buttons are not shown: the parameter-file loader checks them.
  for (QWidget* unit : std::initializer_list<QWidget*>{lblUnit, rdoMM, rdoInch}) unit->hide();
  Content()->addLayout(form);

  auto* buttons = new QHBoxLayout;
  btnSysPara = core::Named<QPushButton>("btnSysPara", this);
  btnCheckPrtFwVer = core::Named<QPushButton>("btnCheckPrtFwVer", this);
  buttons->addWidget(btnSysPara);
  buttons->addWidget(btnCheckPrtFwVer);
  buttons->addStretch();
  Content()->addLayout(buttons);

  pnlAbout = core::Named<QFrame>("pnlAbout", this);
  auto* about = new QVBoxLayout(pnlAbout);
  Image1 = core::Named<QLabel>("Image1", pnlAbout);
  gpbCI = core::Named<QFrame>("gpbCI", pnlAbout);
  auto* company = new QVBoxLayout(gpbCI);
  company->setContentsMargins(0, 0, 0, 0);
  lblCI = core::Named<QLabel>("lblCI", gpbCI);
  lblCI->setWordWrap(true);
  company->addWidget(lblCI);
  btnAbout = core::Named<QPushButton>("btnAbout", pnlAbout);
  btnHelp = core::Named<QPushButton>("btnHelp", pnlAbout);
  auto* aboutButtons = new QHBoxLayout;
  aboutButtons->addWidget(btnAbout);
  aboutButtons->addWidget(btnHelp);
  aboutButtons->addStretch();
  about->addWidget(Image1);
  about->addWidget(gpbCI);
  about->addLayout(aboutButtons);
  Content()->addWidget(pnlAbout);
  Content()->addStretch();
}

}  // namespace mainwindow
