#pragma once
// Keeping the window's printer controls away from the port while a download
// owns it. The lock list remembers chosen controls with their enabled state,
// disables them and later gives each its own state back. The fixed firmware
// lock disables the window's six printer and download containers (found by
// object name) for a firmware download and enables them afterwards.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QProgressBar;

namespace downloads {

// One locked control and its enabled state before the lock.
struct TTyp_UlkIFace {
  QPointer<QWidget> Control;
  bool Enabled = true;
};

class TUiLockList {
 public:
  // unlockButton: the debug-mode button that undoes a lock by hand (may be null).
  explicit TUiLockList(QWidget* unlockButton = nullptr) : unlockButton_(unlockButton) {}

  void SetUnlockButton(QWidget* button) { unlockButton_ = button; }
  void AddUiLockEntry(QWidget* control, bool enabled);
  void ClearUiLockList();
  // Disables every entry's control; in debug mode the unlock button shows.
  void DisableUiLockControls();
  // Gives every control its saved state back, empties the list, hides the unlock button.
  void RestoreUiLockControls();
  qsizetype Count() const { return entries_.size(); }

 private:
  QList<TTyp_UlkIFace> entries_;
  QPointer<QWidget> unlockButton_;
};

// The containers the fixed firmware lock disables, by object name.
inline const QStringList kFirmwareLockNames = {
    QStringLiteral("tlbUtility"),        QStringLiteral("pnlUtility"),        QStringLiteral("pnlPrinter"),
    QStringLiteral("grpDownloadEnvVar"), QStringLiteral("grpDownScreenFile"), QStringLiteral("btnSwtToTstPgm")};

// The firmware group's own controls the fixed lock touches.
struct FirmwareLockControls {
  QAbstractButton* btnDownload = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lblProgressInfo = nullptr;
  QWidget* grpDownDFU = nullptr;
};

void LockForDfuDownload(QWidget* window, const FirmwareLockControls& controls, const QString& cancelCaption);
void UnlockAfterDfuDownload(QWidget* window, const FirmwareLockControls& controls, const QString& idleCaption);

}  // namespace downloads
