/*
 * Offers the Bluetooth service mask alone, in a small modal window with one edit, a Read and a Set
 * button. Both buttons run their exchange through RunJob, so the window is not blocked by the
 * port. Read carries the mask back in a shared optional; Set takes the text at the click and
 * reports through held notices. Set is available from the start and needs no read before it.
 */
#include "service/ui/BtSvcmaskDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "platform/ui/ModalRunner.h"
#include "service/BluetoothModule.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

BtSvcmaskDialog::BtSvcmaskDialog(QWidget* parent) : PortJobDialog(parent) {
  setObjectName(QStringLiteral("frmSet_Bt_svcmask"));
  setModal(true);
  setWindowTitle(core::LangCurrentText("Lang_Word_Set") + core::LangCurrentText("Lang_Word_svcmask"));

  auto* column = new QVBoxLayout(this);
  auto* frame = core::Named<QWidget>("fraSet_Bt_svcmask", this);
  column->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  auto* label = core::Named<QLabel>("lblbt_svcmask", frame);
  label->setText(core::LangCurrentText("Lang_Word_svcmask"));
  edtbt_svcmask = core::Named<QLineEdit>("edtbt_svcmask", frame);
  btnGetbt_svcmask = core::Named<QPushButton>("btnGetbt_svcmask", frame);
  btnGetbt_svcmask->setText(core::LangCurrentText("Lang_Word_Read"));
  btnSetbt_svcmask = core::Named<QPushButton>("btnSetbt_svcmask", frame);
  btnSetbt_svcmask->setText(core::LangCurrentText("Lang_Word_Set"));
  grid->addWidget(label, 0, 0);
  grid->addWidget(edtbt_svcmask, 0, 1);
  grid->addWidget(btnGetbt_svcmask, 0, 2);
  grid->addWidget(btnSetbt_svcmask, 0, 3);
  connect(btnGetbt_svcmask, &QPushButton::clicked, this, &BtSvcmaskDialog::btnGetbt_svcmaskClick);
  connect(btnSetbt_svcmask, &QPushButton::clicked, this, &BtSvcmaskDialog::btnSetbt_svcmaskClick);
}

// The job only fills the shared optional; the edit is touched in the second function, after the
// exchange.
void BtSvcmaskDialog::btnGetbt_svcmaskClick() {
  auto read = std::make_shared<std::optional<QString>>();
  RunJob([read, &device = SharedDevice()] { *read = ReadBtSvcmask(device); },
         [this, read] {
           // A mask the printer did not give leaves the edit empty: an earlier
           // printer's mask must not look like this one's and go back out.
           if (*read) edtbt_svcmask->setText(**read);
         });
}

void BtSvcmaskDialog::btnSetbt_svcmaskClick() {
  const auto held = HeldNotices();
  // The mask is copied as typed while the lambda is built, so the job never reads the edit from
  // its own thread. The result of WriteBtSvcmask is not used.
  RunJob([mask = edtbt_svcmask->text(), env = ProgramServiceEnv(held), &device = SharedDevice()] {
    WriteBtSvcmask(env, device, mask);
  },
         [held] { held->PresentHeld(); });
}

// The dialog lives on the stack, so it is destroyed as soon as the modal run returns.
void ShowSetBtSvcmaskForm(QWidget* parent) {
  BtSvcmaskDialog dialog(parent);
  platform::ui::ExecModal(dialog);
}

}  // namespace service::ui
