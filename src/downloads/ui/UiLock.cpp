/*
 * Disables a window's controls for a download and enables them afterwards, in two separate ways.
 * The lock list takes controls with their enabled states from its caller, disables them, then
 * restores them and empties itself; the unlock button triggers that restore by hand. The firmware
 * functions remember no states: they find containers by object name, switch them off or on, and
 * set or drop the wait cursor, so each start needs its matching end.
 */
#include "downloads/ui/UiLock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/ProgramEnvironment.h"
#include "downloads/ui/ProgramTexts.h"

namespace downloads {

UiLockList::UiLockList(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("UiLockList")); }

UiLockList& UiLockList::Of(QWidget* window) {
  // Searching direct children alone keeps a nested widget's list from being taken for this one. A
  // new list is owned by the window as its QObject parent.
  auto* list = window->findChild<UiLockList*>(QStringLiteral("UiLockList"), Qt::FindDirectChildrenOnly);
  return list != nullptr ? *list : *new UiLockList(window);
}

QWidget* UiLockList::UnlockButton() const {
  auto* window = qobject_cast<QWidget*>(parent());
  // This search is recursive, so the button is found inside its holder widget too.
  return window != nullptr ? window->findChild<QWidget*>(QStringLiteral("btnUnlockIFace")) : nullptr;
}

// The caller must read the state before the control is disabled. If a control is added twice, the
// later entry decides its restored state.
void UiLockList::AddUiLockEntry(QWidget* control, bool enabled) { entries_.append({control, enabled}); }

void UiLockList::ClearUiLockList() { entries_.clear(); }

void UiLockList::DisableUiLockControls() {
  for (const TTyp_UlkIFace& entry : entries_) {
    // The QPointer is null once its control has been destroyed, so such an entry is skipped.
    if (entry.Control) entry.Control->setEnabled(false);
  }
  QWidget* unlock = UnlockButton();
  if (unlock != nullptr && core::EnvironmentDebugMode()) unlock->setVisible(true);
}

void UiLockList::RestoreUiLockControls() {
  for (const TTyp_UlkIFace& entry : entries_) {
    if (entry.Control) entry.Control->setEnabled(entry.Enabled);
  }
  // With the list empty, a second restore changes no control.
  ClearUiLockList();
  if (QWidget* unlock = UnlockButton()) unlock->setVisible(false);
}

UnlockInterfaceButton::UnlockInterfaceButton(QWidget* parent) : QPushButton(parent) {
  setObjectName(QStringLiteral("btnUnlockIFace"));
  // An explicitly hidden child stays hidden when its parent is shown.
  hide();
  connect(this, &QPushButton::clicked, this, &UnlockInterfaceButton::btnUnlockIFaceClick);
}

// window() gives the top-level widget, so the lock must have been made through that same widget to
// be undone here.
void UnlockInterfaceButton::btnUnlockIFaceClick() { UiLockList::Of(window()).RestoreUiLockControls(); }

UnlockInterfacePart::UnlockInterfacePart(QWidget* parent)
    : QWidget(parent), btnUnlockIFace(new UnlockInterfaceButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(btnUnlockIFace);
}

void UnlockInterfacePart::ApplyLanguage() { btnUnlockIFace->setText(DownloadText(QStringLiteral("btnUnlockIFace"))); }

namespace {

void SetContainersEnabled(QWidget* window, bool enabled) {
  if (window == nullptr) return;
  for (const QString& name : kFirmwareLockNames) {
    if (auto* control = window->findChild<QWidget*>(name)) control->setEnabled(enabled);
  }
}

// The widgets that show the hourglass while the lock holds.
QList<QWidget*> BusyWidgets(QWidget* window, const FirmwareLockControls& controls) {
  // Entries may be null, so callers test each one.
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
    // repaint draws at once instead of waiting for the event loop.
    controls.proDFU->repaint();
  }
}

}  // namespace

void OnFirmwareFrameStart(QWidget* window) {
  SetContainersEnabled(window, false);
  for (QWidget* widget : BusyWidgets(window, {})) {
    if (widget != nullptr) widget->setCursor(Qt::WaitCursor);
  }
}

void OnFirmwareFrameEnd(QWidget* window) {
  SetContainersEnabled(window, true);
  for (QWidget* widget : BusyWidgets(window, {})) {
    if (widget != nullptr) widget->unsetCursor();
  }
}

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
