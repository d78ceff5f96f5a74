/*
 * Connects the shared firmware frame to the update flow, which drives this object through the
 * IFirmwareView methods. Clicks go to the flow, and the flow answers by setting captions, progress
 * and the lock. Whether the flow is busy decides if btnDownload may be pressed and whether its
 * caption may be replaced.
 */
#include "downloads/ui/FirmwareGroup.h"

#include <QComboBox>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/DebugMarkers.h"
#include "main_window/ModelSession.h"

namespace downloads {

// The base class builds the widgets first, so the flow receives a view whose controls exist.
// texts_ is declared before flow_ and is therefore ready when the flow's environment is made from
// it.
FirmwareGroup::FirmwareGroup(QWidget* parent, TextLookup texts)
    : FirmwareFileFrame(parent, "Button49", SecondButtonOrder::AfterUpdate),
      Button49(SecondButton()),
      texts_(std::move(texts)),
      flow_(std::make_unique<FirmwareUpdateFlow>(*this, ProgramDownloadEnv(texts_))) {
  setObjectName(QStringLiteral("fraDownDFU"));
  // The repeated update is a developer test.
  Button49->setVisible(core::IsDebugMode());
  // Nothing to update until a file is named.
  btnDownload->setEnabled(false);
  connect(txtFileName, &QLineEdit::textChanged, this, &FirmwareGroup::FollowFileName);

  connect(btnSF, &QPushButton::clicked, this, &FirmwareGroup::btnSFClick);
  connect(btnDownload, &QPushButton::clicked, this, &FirmwareGroup::btnDownloadClick);
  connect(Button49, &QPushButton::clicked, this, &FirmwareGroup::Button49Click);
  InitLanguage();
}

// The flow goes first, while the widgets and versionReader_ still exist. Left to member order,
// versionReader_ would be destroyed before it.
FirmwareGroup::~FirmwareGroup() { flow_.reset(); }

void FirmwareGroup::InitLanguage() {
  lblSelectFile->setText(Text("lblSelectFile"));
  btnSF->setText(QStringLiteral("..."));
  Button49->setText(Text("Button49"));
  // During a transfer the caption belongs to the flow, so a language change leaves it alone. flow_
  // is null after Release.
  if (flow_ && !flow_->Busy()) btnDownload->setText(Text("msgDFU"));
}

bool FirmwareGroup::UseFixedPacketSize() const {
  const auto* session = core::Context().Find<mainwindow::ModelSession>();
  return session != nullptr && session->UseFixedDfuPacketSize();
}

catalog::ProfilePtr FirmwareGroup::Model() const { return catalog::SelectedProfile(); }

void FirmwareGroup::btnSFClick() {
  ChooseFirmwareFile(QStringLiteral("*.zip;*.ext4;*.img;*.bin (*.zip *.ext4 *.img *.bin)"), flow_->Busy());
}

void FirmwareGroup::FollowFileName() {
  // Blank text counts as no file, so a field holding only spaces disables the button unless a
  // transfer is running.
  btnDownload->setEnabled(flow_->Busy() || !txtFileName->text().trimmed().isEmpty());
}

void FirmwareGroup::Button49Click() {
  flow_->btnDownloadClick();
  flow_->StartAutoTest();
}

void FirmwareGroup::ResetScreenDownloadUI() {
  QWidget* group = window()->findChild<QWidget*>(QStringLiteral("grpDownScreenFile"));
  if (group == nullptr) return;
  if (auto* start = group->findChild<QPushButton*>(QStringLiteral("Button4")))
    start->setText(Text("FormDownloadFont_btnDownload"));
  // The message is added to the text lU already shows, before the loop below hides the label.
  if (auto* status = group->findChild<QLabel*>(QStringLiteral("lU"))) status->setText(status->text() + Text("mDS"));
  for (const char* name : {"ProgressBar1", "Label6", "lU", "pU"}) {
    if (auto* widget = group->findChild<QWidget*>(QString::fromLatin1(name))) widget->hide();
  }
  auto* kind = group->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  // The erase button shows only for index 1 of ComboBox1; if that combo is missing, the button is
  // hidden.
  if (auto* erase = group->findChild<QWidget*>(QStringLiteral("Button5")))
    erase->setVisible(kind != nullptr && kind->currentIndex() == 1);
}

void FirmwareGroup::SetButtonBusy(bool busy) {
  if (busy)
    btnDownload->setCursor(Qt::WaitCursor);
  else
    btnDownload->unsetCursor();
}

FirmwareLockControls FirmwareGroup::LockControls() const {
  QWidget* group = window()->findChild<QWidget*>(QStringLiteral("grpDownDFU"));
  // Without a grpDownDFU in the window, the parent widget stands in as the group.
  return {btnDownload, proDFU, lblProgressInfo, group != nullptr ? group : parentWidget()};
}

void FirmwareGroup::LockForDfuDownload() {
  downloads::LockForDfuDownload(window(), LockControls(), Text("msgCC"));
  btnDownload->setEnabled(true);  // the stop button while the transfer runs
}

void FirmwareGroup::UnlockAfterDfuDownload() {
  downloads::UnlockAfterDfuDownload(window(), LockControls(), Text("msgDFU"));
  // The button state is worked out again from the field after unlocking, as its text may be blank
  // by now.
  FollowFileName();
}

}  // namespace downloads
