#include "downloads/TransferThreads.h"

#include "core/AppContext.h"
#include "core/DebugLog.h"
#include "core/ProgramEnvironment.h"
#include "models/SettingsStore.h"
#include "platform/GuiThread.h"
#include "printer_io/PrinterDevice.h"

namespace downloads {

namespace {

printer::PrinterDevice& SharedDevice() {
  auto* device = core::Context().Find<printer::PrinterDevice>();
  if (device == nullptr) throw std::runtime_error("the printer object does not exist");
  return *device;
}

}  // namespace

TransferThread::TransferThread(QObject* parent)
    : QThread(parent), state_(core::Context().Get<TransferState>()) {}

bool TransferThread::StopAndWait(int timeoutMs) { return platform::StopAndWaitServingEvents(*this, timeoutMs); }

void TransferThread::run() {
  try {
    RunSteps(MakeSteps());
  } catch (const std::exception& e) {
    core::WriteDebugLog(QStringLiteral("Action:TransferThread,Step:run,Res:") + QString::fromLocal8Bit(e.what()));
  }
}

ITransferPort& FileTransferThread::PortOrDevice(bool showBoxes) {
  if (Port == nullptr) {
    ownPort_ = std::make_unique<DevicePortLink>(SharedDevice(), showBoxes);
    Port = ownPort_.get();
  }
  return *Port;
}

Steps OtaDownloadThread::MakeSteps() {
  ITransferPort& port = PortOrDevice(false);
  OtaOptions options{FileName, Mode, HandoverDelayMs};
  if (options.handoverDelayMs < 0) {
    models::SettingsStore* settings = core::Context().Find<models::SettingsStore>();
    options.handoverDelayMs = settings != nullptr ? settings->OtaDelayMs(core::EnvironmentDebugMode()) : 6000;
  }
  transfer_ = std::make_unique<OtaTransfer>(port, State(), options, OnGuiThread(Events),
                                            OpInfo != nullptr ? *OpInfo : TDownFirmwareOtaOpInfo{},
                                            [this] { return TerminationRequested(); }, Texts);
  return transfer_->Execute();
}

Steps DfuType1Thread::MakeSteps() {
  transfer_ = std::make_unique<DfuType1Transfer>(PortOrDevice(true), State(), FileName, OnGuiThread(Events),
                                                 OpInfo != nullptr ? *OpInfo : TDFUType1OpInfo{},
                                                 [this] { return TerminationRequested(); }, Texts);
  return transfer_->Execute();
}

Steps FontLibType1Thread::MakeSteps() {
  FontLibOptions options{FileName, PacketDelay, ReadRetries, core::EnvironmentDebugMode()};
  transfer_ = std::make_unique<FontLibType1Transfer>(PortOrDevice(true), State(), options, OnGuiThread(Events),
                                                     OpInfo != nullptr ? *OpInfo : TDownFontLibType1OpInfo{},
                                                     [this] { return TerminationRequested(); }, Texts);
  return transfer_->Execute();
}

DfuThread::DfuThread(ITransferPort& port, FirmwareMethod method, FirmwareRun& run, FirmwareSenderHost host,
                       TextLookup texts, QObject* parent)
    : TransferThread(parent),
      sender_(port, State(), method, run, std::move(host), [this] { return TerminationRequested(); },
              std::move(texts)) {}

Steps DfuThread::MakeSteps() { return sender_.Run(); }

}  // namespace downloads
