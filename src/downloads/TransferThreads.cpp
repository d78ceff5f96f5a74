/*
 * Runs one download on a worker thread, from its start to the cleanup of the thread object. The
 * base class's run() holds the printer port, asks the subclass for its steps through MakeSteps()
 * and drives them to the end. The subclasses differ in the transfer they build and in whether the
 * device's error boxes are shown. Fields such as Port, FileName and Events are read when the steps
 * are made, so they must be set before the thread starts.
 */
#include "downloads/TransferThreads.h"

#include "core/DebugLog.h"
#include "platform/GuiThread.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace downloads {

TransferThread::TransferThread(const DownloadEnv& env, QObject* parent)
    : QThread(parent), Texts(env.texts), state_(env.transfer), device_(env.device) {}

bool TransferThread::StopAndWait(int timeoutMs) { return platform::StopAndWaitServingEvents(*this, timeoutMs); }

void TransferThread::Release(TransferThread* worker, bool ended) {
  if (worker == nullptr) return;
  if (ended) {
    delete worker;
    return;
  }
  // Without a parent, the destruction of the former owner cannot delete a thread that is still
  // running.
  worker->setParent(nullptr);
  // Connected before the isFinished() test: a thread ending between the two is caught by one or
  // the other, and a second deleteLater() does no harm.
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  if (worker->isFinished()) worker->deleteLater();  // it ended after the wait gave up
}

ITransferPort& TransferThread::PortToUse(bool errorBoxes) {
  if (Port != nullptr) return *Port;
  // Thrown inside run()'s try block by way of MakeSteps(), so a missing device ends the worker
  // with a log line.
  if (device_ == nullptr) throw std::runtime_error("the printer object does not exist");
  ownPort_ = std::make_unique<DevicePortLink>(*device_, errorBoxes);
  return *ownPort_;
}

void TransferThread::run() {
  // The port is this thread's while it runs: no other work (a developer
  // window, a menu item) opens, writes, reads or closes it in the middle of
  // the file.
  const printer::ThreadPortHold hold(printer::CurrentSession());
  try {
    Steps steps = MakeSteps();
    // The predicate is evaluated on the worker, while Abandon() is called from another thread,
    // hence the atomic flag.
    RunSteps(steps, [this] { return abandoned_.load(); });
  } catch (const std::exception& e) {
    core::WriteDebugLog(QStringLiteral("Action:TransferThread,Step:run,Res:") + QString::fromLocal8Bit(e.what()));
  }
}

Steps OtaDownloadThread::MakeSteps() {
  ITransferPort& port = PortToUse(false);
  // Held in a member because the steps are run after this method has returned and still need the
  // transfer.
  transfer_ = std::make_unique<OtaTransfer>(port, State(), OtaOptions{FileName, Mode, HandoverDelayMs},
                                            OnGuiThread(Events),
                                            OpInfo != nullptr ? *OpInfo : TDownFirmwareOtaOpInfo{},
                                            [this] { return TerminationRequested(); }, Texts);
  return transfer_->Execute();
}

Steps DfuType1Thread::MakeSteps() {
  ITransferPort& port = PortToUse(true);
  transfer_ = std::make_unique<DfuType1Transfer>(port, State(), FileName, OnGuiThread(Events),
                                                 OpInfo != nullptr ? *OpInfo : TDFUType1OpInfo{},
                                                 [this] { return TerminationRequested(); }, Texts);
  return transfer_->Execute();
}

Steps FontLibType1Thread::MakeSteps() {
  ITransferPort& port = PortToUse(true);
  FontLibOptions options{FileName, PacketDelay, ReadRetries, DebugMode};
  transfer_ = std::make_unique<FontLibType1Transfer>(port, State(), options, OnGuiThread(Events),
                                                     OpInfo != nullptr ? *OpInfo : TDownFontLibType1OpInfo{},
                                                     [this] { return TerminationRequested(); }, Texts);
  return transfer_->Execute();
}

// The base is constructed before sender_, so State() already refers to the environment's transfer
// state here.
DfuThread::DfuThread(ITransferPort& port, FirmwareMethod method, FirmwareRun& run, FirmwareSenderHost host,
                     const DownloadEnv& env, QObject* parent)
    : TransferThread(env, parent),
      sender_(port, State(), method, run, std::move(host), [this] { return TerminationRequested(); }, env.texts) {}

Steps DfuThread::MakeSteps() { return sender_.Run(); }

}  // namespace downloads
