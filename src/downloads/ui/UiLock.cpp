#include "downloads/ui/UiLock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>

#include "core/mdlGlobalVar.h"

namespace downloads {

void TUiLockList::AddUiLockEntry(QWidget* control, bool enabled) { entries_.append({control, enabled}); }

void TUiLockList::ClearUiLockList() { entries_.clear(); }

void TUiLockList::DisableUiLockControls() {
  for (const TTyp_UlkIFace& entry : entries_) {
    if (entry.Control) entry.Control->setEnabled(false);
  }
  if (unlockButton_ && GlobalVar != nullptr && GlobalVar->DebugMode) unlockButton_->setVisible(true);
}

void TUiLockList::RestoreUiLockControls() {
  for (const TTyp_UlkIFace& entry : entries_) {
    if (entry.Control) entry.Control->setEnabled(entry.Enabled);
  }
  ClearUiLockList();
  if (unlockButton_) unlockButton_->setVisible(false);
}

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
