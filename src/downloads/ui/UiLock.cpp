#include "downloads/ui/UiLock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/mdlGlobalVar.h"
#include "downloads/DownloadTexts.h"

namespace downloads {

TUiLockList::TUiLockList(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("UiLockList")); }

TUiLockList& TUiLockList::Of(QWidget* window) {
  auto* list = window->findChild<TUiLockList*>(QStringLiteral("UiLockList"), Qt::FindDirectChildrenOnly);
  return list != nullptr ? *list : *new TUiLockList(window);
}

QWidget* TUiLockList::UnlockButton() const {
  auto* window = qobject_cast<QWidget*>(parent());
  return window != nullptr ? window->findChild<QWidget*>(QStringLiteral("btnUnlockIFace")) : nullptr;
}

void TUiLockList::AddUiLockEntry(QWidget* control, bool enabled) { entries_.append({control, enabled}); }

void TUiLockList::ClearUiLockList() { entries_.clear(); }

void TUiLockList::DisableUiLockControls() {
  for (const TTyp_UlkIFace& entry : entries_) {
    if (entry.Control) entry.Control->setEnabled(false);
  }
  QWidget* unlock = UnlockButton();
  if (unlock != nullptr && GlobalVar != nullptr && GlobalVar->DebugMode) unlock->setVisible(true);
}

void TUiLockList::RestoreUiLockControls() {
  for (const TTyp_UlkIFace& entry : entries_) {
    if (entry.Control) entry.Control->setEnabled(entry.Enabled);
  }
  ClearUiLockList();
  if (QWidget* unlock = UnlockButton()) unlock->setVisible(false);
}

TUnlockInterfaceButton::TUnlockInterfaceButton(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("btnUnlockIFace"));
  hide();
  connect(this, &QPushButton::clicked, this, &TUnlockInterfaceButton::btnUnlockIFaceClick);
}

void TUnlockInterfaceButton::btnUnlockIFaceClick() { TUiLockList::Of(window()).RestoreUiLockControls(); }

TUnlockInterfacePart::TUnlockInterfacePart(QWidget* parent)
    : QWidget(parent), btnUnlockIFace(new TUnlockInterfaceButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(btnUnlockIFace);
}

void TUnlockInterfacePart::ApplyLanguage() { btnUnlockIFace->setText(DownloadText(QStringLiteral("btnUnlockIFace"))); }

namespace {

void SetContainersEnabled(QWidget* window, bool enabled) {
  if (window == nullptr) return;
  for (const QString& name : kFirmwareLockNames) {
    if (auto* control = window->findChild<QWidget*>(name)) control->setEnabled(enabled);
  }
}

// The widgets that show the hourglass while the lock holds.
QList<QWidget*> BusyWidgets(QWidget* window, const FirmwareLockControls& controls) {
  QList<QWidget*> widgets{window, controls.btnDownload, controls.grpDownDFU};
  if (window != nullptr) {
    widgets << window->findChild<QWidget*>(QStringLiteral("grpDownloadEnvVar"))
            << window->findChild<QWidget*>(QStringLiteral("grpDownScreenFile"));
  }
  return widgets;
}

void ResetProgress(const FirmwareLockControls& controls) {
  if (controls.proDFU != nullptr) {
    controls.proDFU->setValue(0);
    controls.proDFU->repaint();
  }
}

}  // namespace

void LockForDfuDownload(QWidget* window, const FirmwareLockControls& controls, const QString& cancelCaption) {
  SetContainersEnabled(window, false);
  if (controls.btnDownload != nullptr) controls.btnDownload->setText(cancelCaption);
  ResetProgress(controls);
  if (controls.lblProgressInfo != nullptr) {
    controls.lblProgressInfo->clear();
    controls.lblProgressInfo->repaint();
  }
  for (QWidget* widget : BusyWidgets(window, controls)) {
    if (widget != nullptr) widget->setCursor(Qt::WaitCursor);
  }
}

void UnlockAfterDfuDownload(QWidget* window, const FirmwareLockControls& controls, const QString& idleCaption) {
  SetContainersEnabled(window, true);
  if (controls.btnDownload != nullptr) controls.btnDownload->setText(idleCaption);
  ResetProgress(controls);
  for (QWidget* widget : BusyWidgets(window, controls)) {
    if (widget != nullptr) widget->unsetCursor();
  }
}

}  // namespace downloads
