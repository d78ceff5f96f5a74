/*
 * Shows the parallel port choices in a combo box and hands the picked one to the shared
 * confirmation in PortDialog. Each showing refills the list before selecting, because the
 * selection looks for the descriptor among the items' data.
 */
#include "ports/ui/LptPortDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/AppContext.h"
#include "ports/PortDescriptors.h"
#include "ports/PortKinds.h"
#include "ports/PortMemory.h"
#include "ports/ui/PortWidgets.h"
#include "program/SettingsStore.h"

namespace ports::ui {

LptPortDialog::LptPortDialog(QWidget* parent)
    : PortDialog("frmLPTSet", ports::kKindLpt, parent),
      cbbLPT(ports::ui::NamedPortCombo("cbbLPT", ports::LptChoices(), this)),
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
  // The captions are set on each showing, so a language change since the last one takes effect.
  InitLanguage();
  ports::ui::RefillPortCombo(cbbLPT, ports::LptChoices());
  LoadIconAndFont();
  // The port remembered for the model (none when no item is it), else the one
  // in use, else the first.
  const ports::RememberedPort remembered =
      ports::ReadRememberedPort(core::Context().Find<program::SettingsStore>(), PortKeyModel);
  // findData gives -1 for a port that is not listed. The first branch below passes that on and
  // clears the selection; in the second, max turns it into 0.
  const auto indexOf = [this](const QString& port) { return cbbLPT->findData(port); };
  if (remembered.kindText.toInt() == ports::kKindLpt) cbbLPT->setCurrentIndex(indexOf(remembered.descriptor));
  else cbbLPT->setCurrentIndex(std::max(0, indexOf(DescriptorInUse())));
}

// No device path is passed, since only serial names are bound to a device.
void LptPortDialog::btnOKClick() { ConfirmDescriptor(ports::ui::SelectedPortName(cbbLPT).trimmed()); }

void LptPortDialog::btnCancelClick() { reject(); }

}  // namespace ports::ui
