#include "main_window/ports/ui/frm_LPTSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "main_window/ports/PortDescriptors.h"
#include "main_window/ports/PortMemory.h"
#include "main_window/ports/PortState.h"
#include "main_window/ports/ui/PortWidgets.h"

TfrmLPTSet::TfrmLPTSet(QWidget* parent)
    : TPortDialog("frmLPTSet", ports::kKindLpt, parent),
      cbbLPT(ports::ui::NamedCombo("cbbLPT", ports::LptItems(), this)),
      btnOK(ports::ui::NamedButton("btnOK", this)),
      btnCancel(ports::ui::NamedButton("btnCancel", this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cbbLPT);
  layout->addLayout(ports::ui::ButtonRow(btnOK, btnCancel));
  connect(btnOK, &QPushButton::clicked, this, &TfrmLPTSet::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmLPTSet::btnCancelClick);
  btnOK->setDefault(true);
  FixFrame();
}

void TfrmLPTSet::InitLanguage() {
  setWindowTitle(LangText("FormLPT_Caption"));
  btnOK->setText(LangText("FormCOM_btnOK"));
  btnCancel->setText(LangText("FormCOM_btnCancel"));
}

void TfrmLPTSet::FormShow() {
  InitLanguage();
  LoadIconAndFont();
  const ports::RememberedPort remembered = ports::ReadRememberedPort(PortKeyModel);
  if (remembered.kindText.toInt() == ports::kKindLpt) {
    cbbLPT->setCurrentIndex(cbbLPT->findText(remembered.descriptor, Qt::MatchExactly | Qt::MatchCaseSensitive));
  } else {
    cbbLPT->setCurrentIndex(0);
  }
}

void TfrmLPTSet::btnOKClick() { ConfirmDescriptor(cbbLPT->currentText().trimmed()); }

void TfrmLPTSet::btnCancelClick() { reject(); }
