#pragma once
// The firmware button of the firmware page: one button runs the DFU type-1
// worker, the framed transfer or the update_firmware transfer, chosen by model
// and parameter protocol, and doubles as their stop button. The flow lives on
// the GUI thread and talks to the page through IFirmwareView, so tests drive it
// without widgets. Its waits (the chunk-size answer, the update_firmware reply)
// are timer pauses; the sender runs on its own thread.
//
// While any of its transfers runs the window's printer controls are locked (the
// fixed firmware lock), so no other command reaches the port meanwhile.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "downloads/DownloadEnv.h"
#include "downloads/FirmwareSender.h"
#include "downloads/Steps.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"
#include "downloads/TransferThreads.h"

namespace downloads {

class IFirmwareView {
 public:
  virtual ~IFirmwareView() = default;
  virtual QString FileText() const = 0;  // txtFileName
  virtual QString ButtonCaption() const = 0;
  virtual void SetButtonCaption(const QString& text) = 0;
  virtual void SetButtonBusy(bool busy) = 0;  // hourglass cursor on the button
  virtual void SetProgressMax(int maximum) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void SetProgressVisible(bool visible) = 0;
  virtual void SetLabelText(const QString& text) = 0;
  virtual void SetLabelVisible(bool visible) = 0;
  // The fixed firmware lock of the window and its release.
  virtual void LockForDfuDownload() = 0;
  virtual void UnlockAfterDfuDownload() = 0;
  // The window's version read on the open port (it also sets the protocol
  // mode); none when the line failed under the question, which it has said.
  virtual std::optional<QString> DetectProtocolAndVersion() = 0;
  // The edition's rule for the framed transfer: chunks of the fixed size.
  virtual bool UseFixedPacketSize() const = 0;
  // The selected model, whose facts choose the method and its checks.
  virtual catalog::ProfilePtr Model() const = 0;
};

// Its transfers use the transfer state it is made with; the DFU type-1 workers
// the device object's port unless a test sets another.
class FirmwareUpdateFlow : public QObject {
  Q_OBJECT
 public:
  FirmwareUpdateFlow(IFirmwareView& view, const DownloadEnv& env, QObject* parent = nullptr);
  ~FirmwareUpdateFlow() override;

  // The button: starts the model's method, or stops the running transfer.
  void btnDownloadClick();
  void ToggleDfuType1Download();
  void StopDfuThread();
  void OnDfuThreadTerminate();

  // The repeated firmware download (every 180 s), a developer test: it runs
  // only in debug mode.
  void Timer4Timer() { btnDownloadClick(); }
  bool StartAutoTest();
  void StopAutoTest();
  bool AutoTestRunning() const { return timer4_.isActive(); }

  bool Busy() const;
  bool SenderRunning() const { return sender_ != nullptr; }
  int DfuCancelRequest() const { return run_ ? run_->DfuCancelRequest.load() : 0; }
  // The port the button's transfers use; tests may point it elsewhere.
  void SetPort(ITransferPort* port) { port_ = port; }
  // Workers of the DFU type-1 download use this port instead of the device object's.
  void SetDfuPort(ITransferPort* port) { dfuPort_ = port; }

 signals:
  // A transfer of the button (any method) has ended and the window is unlocked.
  void Finished();

 private:
  Steps StartTransfer(QString fileName, catalog::ProfilePtr model);
  Steps ConfirmVersion(QString fileName, bool* go);
  Steps AskChunkSize(FirmwareMethod method, int* size);
  Steps AskUpdateFirmware(QString fileName, bool* accepted);
  // The whole file into the transfer state, in chunks of ChunkSize.
  void LoadFirmware(const QString& fileName, int chunkSize);
  // The progress reporter and the sender thread.
  void LaunchTransfer(FirmwareMethod method);
  void LaunchSender(FirmwareMethod method);
  void OnSenderEnded();
  void StopButtonTransfer();
  void EndButtonTransfer();
  TransferEvents DfuEvents();
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }

  IFirmwareView& view_;
  DownloadEnv env_;
  TextLookup texts_;
  TransferState& transfer_;
  CurrentPortLink currentPort_{true};
  ITransferPort* port_ = &currentPort_;
  ITransferPort* dfuPort_ = nullptr;
  StepTimer start_{env_.pauses};
  StepTimer progress_{env_.pauses};
  std::unique_ptr<FirmwareRun> run_;
  std::unique_ptr<TransferSlot> slot_;  // held from the start to the end of a button transfer
  DfuThread* sender_ = nullptr;
  bool locked_ = false;
  DfuType1Thread* DfuType1Worker = nullptr;
  std::unique_ptr<TDFUType1OpInfo> DfuType1OpInfo;
  bool dfuTerminateHandled_ = false;
  bool togglingDfu_ = false;  // a DFU type 1 start or stop is under way
  QTimer timer4_;
};

}  // namespace downloads
