#pragma once
// The firmware page's content: the firmware group (file, chooser, the update
// button that doubles as its stop button, progress bar and label) and the
// neighbouring groups that other parts of the program fill (screen files,
// environment variables, firmware version). The page is a thin view over the
// firmware flow: it shows what the flow asks and hands it the clicks.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/ui/UiLock.h"

namespace downloads {

class TFirmwarePage : public QWidget, public IFirmwareView {
  Q_OBJECT
 public:
  explicit TFirmwarePage(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());
  ~TFirmwarePage() override;

  // Captions of the current language.
  void InitLanguage();
  // The window's version read (it also sets the protocol mode); without one
  // the version of the printer counts as unknown.
  void SetVersionReader(std::function<QString()> reader) { versionReader_ = std::move(reader); }
  TFirmwareUpdateFlow& Flow() { return *flow_; }
  // The lock list the screen-file download uses, with this page's unlock button.
  TUiLockList& UiLockList() { return uiLockList_; }

  void btnSFClick();
  void btnDownloadClick() { flow_->btnDownloadClick(); }
  void Button49Click();
  void btnUnlockIFaceClick() { uiLockList_.RestoreUiLockControls(); }
  // The screen-file group back to idle after its transfer (its controls are
  // found by name; those it does not hold are skipped).
  void ResetScreenDownloadUI();

  QGroupBox* grpDownDFU = nullptr;
  QGroupBox* grpDownScreenFile = nullptr;
  QGroupBox* grpDownloadEnvVar = nullptr;
  QGroupBox* grpCheckPrtFwVer = nullptr;
  QLabel* lblSelectFile = nullptr;
  QLineEdit* txtFileName = nullptr;
  QPushButton* btnSF = nullptr;
  QPushButton* btnDownload = nullptr;
  QPushButton* Button49 = nullptr;
  QProgressBar* proDFU = nullptr;
  QLabel* lblProgressInfo = nullptr;
  QPushButton* btnUnlockIFace = nullptr;

  // --- IFirmwareView ---
  QString FileText() const override { return txtFileName->text(); }
  QString ButtonCaption() const override { return btnDownload->text(); }
  void SetButtonCaption(const QString& text) override { btnDownload->setText(text); }
  void SetButtonBusy(bool busy) override;
  void SetProgressMax(int maximum) override;
  void SetProgressPosition(int position) override;
  void SetProgressVisible(bool visible) override { proDFU->setVisible(visible); }
  void SetLabelText(const QString& text) override;
  void SetLabelVisible(bool visible) override { lblProgressInfo->setVisible(visible); }
  void LockForDfuDownload() override;
  void UnlockAfterDfuDownload() override;
  QString DetectProtocolAndVersion() override { return versionReader_ ? versionReader_() : QString(); }

 private:
  void BuildFirmwareGroup();
  FirmwareLockControls LockControls() const;
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  TextLookup texts_;
  std::unique_ptr<TFirmwareUpdateFlow> flow_;
  TUiLockList uiLockList_;
  std::function<QString()> versionReader_;
};

}  // namespace downloads
