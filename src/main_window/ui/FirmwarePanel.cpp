/*
 * Lays out the firmware work panel as one column: three group boxes given only an empty layout,
 * then a version group filled here with read-only fields and a check button. It sets no captions
 * and connects no handlers; the widgets stay reachable through public pointers and object names.
 */
#include "main_window/ui/FirmwarePanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/NamedWidget.h"

namespace mainwindow {

namespace {

QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

FirmwarePanel::FirmwarePanel(QWidget* parent) : WorkPanel(QStringLiteral("pnlDFU"), parent) {
  grpDownDFU = core::Named<QGroupBox>("grpDownDFU", this);
  grpDownScreenFile = core::Named<QGroupBox>("grpDownScreenFile", this);
  grpDownloadEnvVar = core::Named<QGroupBox>("grpDownloadEnvVar", this);
  grpCheckPrtFwVer = core::Named<QGroupBox>("grpCheckPrtFwVer", this);
  for (QGroupBox* group : {grpDownDFU, grpDownScreenFile, grpDownloadEnvVar}) {
    // Constructing the layout with the group as its parent installs it there and hands over
    // ownership, so content added later finds a layout ready.
    new QVBoxLayout(group);
    Content()->addWidget(group);
  }

  auto* grid = new QGridLayout(grpCheckPrtFwVer);
  edtLbl_PFwCurrVer = ReadOnlyEdit("edtLbl_PFwCurrVer", grpCheckPrtFwVer);
  edtPFwCurrVer = ReadOnlyEdit("edtPFwCurrVer", grpCheckPrtFwVer);
  btnChkPrtFwVer = core::Named<QPushButton>("btnChkPrtFwVer", grpCheckPrtFwVer);
  edtPFwLastOutVer = ReadOnlyEdit("edtPFwLastOutVer", grpCheckPrtFwVer);
  // Whether the newest version can be asked; the control rules caption it and keep it hidden.
  txtSupport_PFwCurrVer = ReadOnlyEdit("txtSupport_PFwCurrVer", grpCheckPrtFwVer);
  txtSupport_PFwCurrVer->hide();
  grid->addWidget(edtLbl_PFwCurrVer, 0, 0);
  grid->addWidget(edtPFwCurrVer, 0, 1);
  grid->addWidget(txtSupport_PFwCurrVer, 0, 2);
  grid->addWidget(btnChkPrtFwVer, 1, 0);
  grid->addWidget(edtPFwLastOutVer, 1, 1);
  // Spare width goes to the version fields; captions and the button keep their natural width.
  grid->setColumnStretch(1, 1);
  Content()->addWidget(grpCheckPrtFwVer);
  Content()->addStretch();
}

}  // namespace mainwindow
