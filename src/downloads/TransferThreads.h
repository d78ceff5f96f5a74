#pragma once
// The worker threads of the firmware downloads. Each runs one transfer to its
// end, sleeping through its pauses on the worker, checks for termination where
// the transfer says, and reports through events handed to the GUI thread.
#include <QString>
#include <QThread>
#include <memory>

#include "downloads/DfuType1Transfer.h"
#include "downloads/FirmwareSender.h"
#include "downloads/FontLibTransfer.h"
#include "downloads/OtaTransfer.h"
#include "downloads/TransferEvents.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

// A worker takes the context's transfer state when it is made, on the thread
// that makes it, and hands it to its transfer.
class TransferThread : public QThread {
  Q_OBJECT
 public:
  explicit TransferThread(QObject* parent = nullptr);
  bool TerminationRequested() const { return isInterruptionRequested(); }
  // Asks the worker to stop and waits for it on the GUI thread while serving
  // its synchronised calls; false when it has not ended within timeoutMs.
  bool StopAndWait(int timeoutMs = 60000);

 protected:
  void run() override;
  virtual Steps MakeSteps() = 0;
  TransferState& State() const { return state_; }

 private:
  TransferState& state_;
};

// A worker that sends one file on a port. Set the fields, then start it; it
// does not delete itself.
class FileTransferThread : public TransferThread {
  Q_OBJECT
 public:
  using TransferThread::TransferThread;
  QString FileName;
  TransferEvents Events;          // handed to the GUI thread
  ITransferPort* Port = nullptr;  // default: the device object's port
  TextLookup Texts = DefaultTexts();

 protected:
  // Port, or else the device object's port, with its error boxes when showBoxes.
  ITransferPort& PortOrDevice(bool showBoxes);

 private:
  std::unique_ptr<ITransferPort> ownPort_;
};

// The OTA firmware worker; the device object's port shows no error boxes.
class OtaDownloadThread : public FileTransferThread {
  Q_OBJECT
 public:
  using FileTransferThread::FileTransferThread;
  int Mode = 2;
  TDownFirmwareOtaOpInfo* OpInfo = nullptr;
  int HandoverDelayMs = -1;  // -1: the printer object's setting (developer override in debug mode)

 protected:
  Steps MakeSteps() override;

 private:
  std::unique_ptr<OtaTransfer> transfer_;
};

// The DFU type-1 firmware worker.
class DfuType1Thread : public FileTransferThread {
  Q_OBJECT
 public:
  using FileTransferThread::FileTransferThread;
  TDFUType1OpInfo* OpInfo = nullptr;

 protected:
  Steps MakeSteps() override;

 private:
  std::unique_ptr<DfuType1Transfer> transfer_;
};

// The font-library worker (type 1).
class FontLibType1Thread : public FileTransferThread {
  Q_OBJECT
 public:
  using FileTransferThread::FileTransferThread;
  TDownFontLibType1OpInfo* OpInfo = nullptr;
  int PacketDelay = 50;
  int ReadRetries = 5;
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
             TextLookup texts = DefaultTexts(), QObject* parent = nullptr);

 protected:
  Steps MakeSteps() override;

 private:
  FirmwareSender sender_;
};

}  // namespace downloads
