#pragma once
// The OTA firmware frame of the firmware group: a file field and chooser, the
// update button (the OTA worker in its hand-over mode, 2) that doubles as the
// stop button, the factory-only download button (mode 1), a progress bar and
// label. It stands over the firmware group's own controls for the models with
// the OTA feature and is hidden for the others. While its worker runs the
// window's printer and download containers are locked.
#include <functional>
#include <memory>

#include "downloads/ui/ProgramTexts.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferThreads.h"
#include "downloads/ui/FirmwareFileFrame.h"
#include "main_window/ui/WindowParts.h"

namespace downloads {

class OtaFirmwareFrame : public FirmwareFileFrame, public mainwindow::WindowPart {
  Q_OBJECT
 public:
  explicit OtaFirmwareFrame(QWidget* parent = nullptr, TextLookup texts = DefaultTexts());
  ~OtaFirmwareFrame() override;

  void InitLanguage();
  void RefreshSelectFileLabel();
  void btnSFClick();
  void btnDownClick();
  void btnDownloadClick();
  // One click either stops the running worker or starts one in Mode, never both.
  void StartOrStop(int mode);
  void FreeWorker();
  bool Running() const { return worker_ != nullptr && !endHandled_; }

  // The window's lock and its release around a run (OnFirmwareFrameStart / End).
  std::function<void()> OnStart;
  std::function<void()> OnEnd;
  // Tests: the worker's port (default: the device object's) and hand-over delay
  // (default: the settings').
  void SetPort(ITransferPort* port) { port_ = port; }
  void SetHandoverDelayMs(int ms) { handoverDelayMs_ = ms; }

  // The factory-only download button, beside the update button.
  QPushButton* btnDown = nullptr;

  // Worker events, on the GUI thread.
  void ShowProgressText(const QString& text) { ShowLabelText(text); }
  void ShowProgressLabel(bool visible) { lblProgressInfo->setVisible(visible); }
  void SetProgressMax(int value) { ShowProgressMax(value); }
  void SetProgressPosition(int value) { ShowProgressPosition(value); }
  void ApplyUiState(const QString& name, const QStringList& values);

  // --- WindowPart ---
  void ApplyLanguage() override { InitLanguage(); }
  // Shown over the firmware group's own controls for the models with the OTA feature.
  void ApplyModel() override;
  void Release() override { FreeWorker(); }

 private:
  void OnWorkerStart();
  void OnWorkerEnd();
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  TextLookup texts_;
  OtaDownloadThread* worker_ = nullptr;
  bool toggling_ = false;  // a start or stop is under way
  std::unique_ptr<TDownFirmwareOtaOpInfo> opInfo_;
  bool endHandled_ = true;
  ITransferPort* port_ = nullptr;
  int handoverDelayMs_ = -1;
};

}  // namespace downloads
