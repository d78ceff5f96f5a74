#pragma once
// The firmware group of the firmware page: the file field and chooser, the
// update button that doubles as its stop button, the progress bar and label,
// and the developer's repeat button. It plugs into the main window's
// "grpDownDFU" and is a thin view over the firmware flow: it shows what the
// flow asks and hands it the clicks.
#include <functional>
#include <memory>
#include <optional>

#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/ui/FirmwareFileFrame.h"
#include "downloads/ui/ProgramTexts.h"
#include "downloads/ui/UiLock.h"
#include "main_window/ui/WindowParts.h"

namespace downloads {

class FirmwareGroup : public FirmwareFileFrame, public IFirmwareView, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit FirmwareGroup(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());
  ~FirmwareGroup() override;

  // Captions of the current language.
  void InitLanguage();
  // The window's version read on the open port (it also sets the protocol
  // mode; none when the line failed under it); without one the printer's
  // version counts as unknown.
  void SetVersionReader(std::function<std::optional<QString>()> reader) { versionReader_ = std::move(reader); }
  FirmwareUpdateFlow& Flow() { return *flow_; }

  void btnSFClick();
  void btnDownloadClick() { flow_->btnDownloadClick(); }
  void Button49Click();
  // The screen-file group back to idle after its transfer (its controls are
  // found by name in the window; those missing are skipped).
  void ResetScreenDownloadUI();

  // The developer's repeat button, beside the update button.
  QPushButton* Button49 = nullptr;

  // --- IFirmwareView ---
  QString FileText() const override { return txtFileName->text(); }
  QString ButtonCaption() const override { return btnDownload->text(); }
  void SetButtonCaption(const QString& text) override { btnDownload->setText(text); }
  void SetButtonBusy(bool busy) override;
  void SetProgressMax(int maximum) override { ShowProgressMax(maximum); }
  void SetProgressPosition(int position) override { ShowProgressPosition(position); }
  void SetProgressVisible(bool visible) override { proDFU->setVisible(visible); }
  void SetLabelText(const QString& text) override { ShowLabelText(text); }
  void SetLabelVisible(bool visible) override { lblProgressInfo->setVisible(visible); }
  void LockForDfuDownload() override;
  void UnlockAfterDfuDownload() override;
  std::optional<QString> DetectProtocolAndVersion() override { return versionReader_ ? versionReader_() : QString(); }
  // The model session's edition switch, when a window holds a session.
  bool UseFixedPacketSize() const override;
  catalog::ProfilePtr Model() const override;

  // --- WindowPart ---
  void ApplyLanguage() override { InitLanguage(); }
  void Release() override { flow_.reset(); }

 private:
  // The update button can be pressed once a file is named, and while a
  // transfer runs (it is then the stop button).
  void FollowFileName();
  FirmwareLockControls LockControls() const;
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  TextLookup texts_;
  std::unique_ptr<FirmwareUpdateFlow> flow_;
  std::function<std::optional<QString>()> versionReader_;
};

}  // namespace downloads
