#include "downloads/TransferPort.h"

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/TextCommands.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace downloads {

bool CurrentPortLink::Open(QString& errText) { return printer::OpenCurrentPortText(errText, showOpenBox_); }

void CurrentPortLink::Close() { CloseWith({}); }

void CurrentPortLink::CloseAfterPause() { CloseWith(printer::CloseEth); }

// The connection handed over closes the port; otherwise the link closes the
// current port as the routines known by name do.
void CurrentPortLink::CloseWith(const printer::CloseOptions& options) {
  if (held_) {
    held_->Close(options);
    held_.reset();
    return;
  }
  if (options.pauseOnNetwork) printer::CloseCurrentPortEth();
  else printer::CloseCurrentPort();
}

std::int32_t CurrentPortLink::Write(const QByteArray& bytes) {
  const std::int32_t status = printer::PrtLibWriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
  printer::CurrentSession().SetLastStatus(status);
  return status;
}

std::int32_t CurrentPortLink::Read(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = printer::PrtLibReadData(buf, cap, read);
  got = std::clamp(read, 0, cap);
  printer::CurrentSession().SetLastStatus(status);
  return status;
}

std::int32_t CurrentPortLink::ReadAvailable(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = printer::PrtLibReadDataExist(buf, 0, cap, 0, 0, read);
  got = std::clamp(read, 0, cap);
  printer::CurrentSession().SetLastStatus(status);
  return status;
}

void CurrentPortLink::DrainInput() { printer::DrainPortInput(); }

std::int32_t CurrentPortLink::DropWaiting(QByteArray& dropped) { return printer::DropWaitingInput(dropped); }

QString CurrentPortLink::Descriptor() const { return printer::CurrentSession().PortDescriptor(); }

bool DevicePortLink::Open(QString& errText) { return device_.OpenIfClosedText(errText, showBoxes_); }

void DevicePortLink::Close() {
  QString ignored;
  device_.CloseIfOpenText(ignored, showBoxes_);
}

std::int32_t DevicePortLink::Write(const QByteArray& bytes) {
  return device_.WriteData(bytes.constData(), static_cast<std::int32_t>(bytes.size()), false);
}

std::int32_t DevicePortLink::Read(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = device_.ReadData(buf, cap, read);
  got = std::clamp(read, 0, cap);
  return status;
}

std::int32_t DevicePortLink::ReadAvailable(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = printer::PrtLibReadDataExist(buf, 0, cap, 0, 0, read);
  got = std::clamp(read, 0, cap);
  return status;
}

void DevicePortLink::DrainInput() { device_.DrainInput(0); }

// The device object works on the session's handle like the current port.
std::int32_t DevicePortLink::DropWaiting(QByteArray& dropped) { return printer::DropWaitingInput(dropped); }

QString DevicePortLink::Descriptor() const { return printer::CurrentSession().PortDescriptor(); }

bool ITransferPort::WaitForReply(int ms, const printer::ReplyEnd& /*end*/, printer::WaitKind /*kind*/) {
  platform::Clock().Sleep(ms);
  return false;
}

bool CurrentPortLink::WaitForReply(int ms, const printer::ReplyEnd& end, printer::WaitKind kind) {
  return printer::WaitForReply(ms, end, kind);
}
int CurrentPortLink::ReadinessDescriptor() const { return printer::ReplyReadinessDescriptor(); }
int CurrentPortLink::ReadWaitMs() const { return printer::PortReadWaitMs(); }

// The device object works on the session's handle like the current port.
bool DevicePortLink::WaitForReply(int ms, const printer::ReplyEnd& end, printer::WaitKind kind) {
  return printer::WaitForReply(ms, end, kind);
}
int DevicePortLink::ReadinessDescriptor() const { return printer::ReplyReadinessDescriptor(); }
int DevicePortLink::ReadWaitMs() const { return printer::PortReadWaitMs(); }

int ReplyWait(const ITransferPort& port, const QString& tag) { return printer::ReplyWaitMs(port.Descriptor(), tag); }

Steps ClearStaleInput(ITransferPort& port, QByteArray* dropped, bool* quiet) {
  printer::StaleInputDrain drain([&port](QByteArray& bytes) { return port.DropWaiting(bytes); }, dropped);
  while (drain.NeedsPause()) {
    co_yield printer::StaleInputDrain::PauseMs();
    drain.LookAgain();
  }
  *quiet = drain.Finish();
}

Steps ReadTimed(ITransferPort& port, std::uint8_t* buf, int count, int tries, int intervalMs, bool waitingReads,
                int* got, std::int32_t* status) {
  const std::uint32_t start = platform::Clock().TickCount();
  const std::uint32_t limit = static_cast<std::uint32_t>(std::max(0, tries) * std::max(0, intervalMs));
  int total = 0;
  *status = 0;
  PortReplyWatch watch(port);
  for (int attempt = 0; attempt < tries && total < count; ++attempt) {
    if (waitingReads) {
      // The device's waiting read: up to its read wait for a first byte.
      watch.Expect({.bytes = 1}, printer::WaitKind::ReadWait);
      co_yield UntilReply{port.ReadWaitMs(), &watch};
    }
    int read = 0;
    *status = port.ReadAvailable(buf + total, count - total, read);
    total += std::clamp(read, 0, count - total);
    if (total >= count || platform::Clock().TickCount() - start > limit) break;
    watch.Expect({.bytes = count - total});
    co_yield UntilReply{intervalMs, &watch};
  }
  *got = total;
}

}  // namespace downloads
