#pragma once
// The worker threads of the firmware downloads. Each runs one transfer to its
// end, sleeping through its pauses on the worker, checks for termination where
// the transfer says, and reports through events handed to the GUI thread.
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

#include "downloads/DfuType1Transfer.h"
#include "downloads/DownloadEnv.h"
#include "downloads/FirmwareSender.h"
#include "downloads/FontLibTransfer.h"
#include "downloads/OtaTransfer.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

// A worker hands the transfer state and texts it is made with to its
// transfer; without a port of its own it uses the device object's.
class TransferThread : public QThread {
  Q_OBJECT
 public:
  explicit TransferThread(const DownloadEnv& env, QObject* parent = nullptr);
  bool TerminationRequested() const { return isInterruptionRequested(); }
  // Asks the worker to stop and waits for it on the GUI thread while serving
  // its synchronised calls; false when it has not ended within timeoutMs.
  bool StopAndWait(int timeoutMs = 60000);
  // Ends the transfer at its next pause, inside a packet too: the program is
  // closing, and nothing may wait for the printer to take a whole packet.
  void Abandon() { abandoned_ = true; }
  // Frees a worker whose StopAndWait answered Ended: at once when it ended,
  // else once it ends (a thread still running must not be deleted). The
  // caller drops its own connections to it first.
  static void Release(TransferThread* worker, bool ended);

  TextLookup Texts;
  ITransferPort* Port = nullptr;  // default: the device object's port

 protected:
  void run() override;
  virtual Steps MakeSteps() = 0;
  TransferState& State() const { return state_; }
  // Port, else a port on the device object (with the device's error boxes when ErrorBoxes).
  ITransferPort& PortToUse(bool errorBoxes);

 private:
  TransferState& state_;
  printer::PrinterDevice* device_;
  std::unique_ptr<ITransferPort> ownPort_;
  std::atomic<bool> abandoned_{false};
};

// The OTA firmware worker. Set the fields, then start it; it does not delete itself.
class OtaDownloadThread : public TransferThread {
  Q_OBJECT
 public:
  using TransferThread::TransferThread;
  QString FileName;
  int Mode = 2;
  TransferEvents Events;  // handed to the GUI thread
  TDownFirmwareOtaOpInfo* OpInfo = nullptr;
  int HandoverDelayMs = kOtaDefaultHandoverDelayMs;

 protected:
  Steps MakeSteps() override;

 private:
  std::unique_ptr<OtaTransfer> transfer_;
};

// The DFU type-1 firmware worker.
class DfuType1Thread : public TransferThread {
  Q_OBJECT
 public:
  using TransferThread::TransferThread;
  QString FileName;
  TransferEvents Events;
  TDFUType1OpInfo* OpInfo = nullptr;  // the device object's port shows its error boxes

 protected:
  Steps MakeSteps() override;

 private:
  std::unique_ptr<DfuType1Transfer> transfer_;
};

// The font-library worker (type 1).
class FontLibType1Thread : public TransferThread {
  Q_OBJECT
 public:
  using TransferThread::TransferThread;
  QString FileName;
  TransferEvents Events;  // handed to the GUI thread
  TDownFontLibType1OpInfo* OpInfo = nullptr;
  int PacketDelay = 50;
  int ReadRetries = 5;
  bool DebugMode = false;
  // Once the worker has ended.
  FontLibType1Transfer::Outcome Result() const {
    return transfer_ ? transfer_->Result() : FontLibType1Transfer::Outcome::NotStarted;
  }

 protected:
  Steps MakeSteps() override;

 private:
  std::unique_ptr<FontLibType1Transfer> transfer_;
};

// The firmware button's sender.
class DfuThread : public TransferThread {
  Q_OBJECT
 public:
  DfuThread(ITransferPort& port, FirmwareMethod method, FirmwareRun& run, FirmwareSenderHost host,
            const DownloadEnv& env, QObject* parent = nullptr);

 protected:
  Steps MakeSteps() override;

 private:
  FirmwareSender sender_;
};

}  // namespace downloads
