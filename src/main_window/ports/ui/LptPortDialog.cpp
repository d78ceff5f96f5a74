#include "main_window/ports/ui/LptPortDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "main_window/ports/PortDescriptors.h"
#include "main_window/ports/PortMemory.h"
#include "main_window/ports/PortKinds.h"
#include "main_window/ports/ui/PortWidgets.h"

namespace ports::ui {

LptPortDialog::LptPortDialog(QWidget* parent)
    : PortDialog("frmLPTSet", ports::kKindLpt, parent),
      cbbLPT(ports::ui::NamedCombo("cbbLPT", ports::LptItems(), this)),
      btnOK(ports::ui::NamedButton("btnOK", this)),
      btnCancel(ports::ui::NamedButton("btnCancel", this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cbbLPT);
  layout->addLayout(ports::ui::ButtonRow(btnOK, btnCancel));
  connect(btnOK, &QPushButton::clicked, this, &LptPortDialog::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &LptPortDialog::btnCancelClick);
  btnOK->setDefault(true);
  FixFrame();
}

void LptPortDialog::InitLanguage() {
  setWindowTitle(LangText("FormLPT_Caption"));
  btnOK->setText(LangText("FormCOM_btnOK"));
  btnCancel->setText(LangText("FormCOM_btnCancel"));
}

void LptPortDialog::FormShow() {
  InitLanguage();
  LoadIconAndFont();
  const ports::RememberedPort remembered = ports::ReadRememberedPort(PortKeyModel);
  if (remembered.kindText.toInt() == ports::kKindLpt) {
    cbbLPT->setCurrentIndex(cbbLPT->findText(remembered.descriptor, Qt::MatchExactly | Qt::MatchCaseSensitive));
  } else {
    cbbLPT->setCurrentIndex(0);
  }
}

void LptPortDialog::btnOKClick() { ConfirmDescriptor(cbbLPT->currentText().trimmed()); }

void LptPortDialog::btnCancelClick() { reject(); }

}  // namespace ports::ui
