#pragma once
// Keeping the window's printer controls away from the port while a download
// owns it. The lock list remembers chosen controls with their enabled state,
// disables them and later gives each its own state back. The fixed firmware
// lock disables the window's six printer and download containers (found by
// object name) for a firmware download and enables them afterwards.
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "main_window/ui/WindowParts.h"

class QLabel;
class QProgressBar;

namespace downloads {

// One locked control and its enabled state before the lock.
struct TTyp_UlkIFace {
  QPointer<QWidget> Control;
  bool Enabled = true;
};

// The window's lock list. It lives as a child of the window (object name
// "UiLockList"), made on first use, so every part of the window finds the same
// list and it goes with the window.
class UiLockList : public QObject {
  Q_OBJECT
 public:
  static UiLockList& Of(QWidget* window);

  void AddUiLockEntry(QWidget* control, bool enabled);
  void ClearUiLockList();
  // Disables every entry's control; in debug mode the unlock button shows.
  void DisableUiLockControls();
  // Gives every control its saved state back, empties the list, hides the unlock button.
  void RestoreUiLockControls();
  qsizetype Count() const { return entries_.size(); }

 private:
  explicit UiLockList(QWidget* window);
  // The debug-mode button that undoes a lock by hand; null when the window has none.
  QWidget* UnlockButton() const;

  QList<TTyp_UlkIFace> entries_;
};

// The unlock button of the screen-file group ("btnUnlockIFace"): hidden; it
// restores the window's lock list when clicked.
class UnlockInterfaceButton : public QPushButton {
  Q_OBJECT
 public:
  explicit UnlockInterfaceButton(QWidget* parent = nullptr);
  void btnUnlockIFaceClick();
};

// The unlock button as a part of the window's screen-file group: a holder
// that the window shows, with the button hidden inside it.
class UnlockInterfacePart : public QWidget, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit UnlockInterfacePart(QWidget* parent = nullptr);
  UnlockInterfaceButton* btnUnlockIFace;
  void ApplyLanguage() override;
};

// The containers the fixed firmware lock disables, by object name. The
// version check shares the firmware page: its read would land in the transfer.
inline const QStringList kFirmwareLockNames = {
    QStringLiteral("tlbUtility"),        QStringLiteral("pnlUtility"),        QStringLiteral("pnlPrinter"),
    QStringLiteral("grpDownloadEnvVar"), QStringLiteral("grpDownScreenFile"), QStringLiteral("btnSwtToTstPgm"),
    QStringLiteral("grpCheckPrtFwVer")};

// The firmware group's own controls the fixed lock touches.
struct FirmwareLockControls {
  QAbstractButton* btnDownload = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lblProgressInfo = nullptr;
  QWidget* grpDownDFU = nullptr;
};

// The OTA frame's lock: the containers disabled and the hourglass on the
// window and the two download groups; the end undoes both.
void OnFirmwareFrameStart(QWidget* window);
void OnFirmwareFrameEnd(QWidget* window);

void LockForDfuDownload(QWidget* window, const FirmwareLockControls& controls, const QString& cancelCaption);
void UnlockAfterDfuDownload(QWidget* window, const FirmwareLockControls& controls, const QString& idleCaption);

}  // namespace downloads
