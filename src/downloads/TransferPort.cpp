#include "downloads/TransferPort.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "downloads/ChunkFrame.h"
#include "platform/Clock.h"
#include "platform/device/DeviceStatus.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/TextCommands.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace downloads {

namespace {

// How often a send looks whether the printer took more.
constexpr int kSendStepMs = 1;

}  // namespace

std::int32_t ITransferPort::WriteSome(const QByteArray& bytes, qsizetype from, int& written) {
  const std::int32_t status = Write(bytes.mid(from));
  written = status == 0 ? static_cast<int>(bytes.size() - std::clamp<qsizetype>(from, 0, bytes.size())) : 0;
  return status;
}

std::int32_t SessionPortLink::WriteSome(const QByteArray& bytes, qsizetype from, int& written) {
  std::int32_t taken = 0;
  const qsizetype start = std::clamp<qsizetype>(from, 0, bytes.size());
  const std::int32_t status =
      printer::PrtLibWriteDataSome(bytes.constData() + start, static_cast<std::int32_t>(bytes.size() - start), taken);
  written = std::max(taken, 0);
  return status;
}

int SessionPortLink::Unsent() const {
  std::int32_t pending = 0;
  printer::PrtLibOutputPending(pending);
  return pending;
}

bool SessionPortLink::WaitUnsentAtMost(int mark, int ms) { return printer::WaitOutputPending(mark, ms); }

int SessionPortLink::WriteTimeoutMs() const { return printer::PortWriteTimeoutMs(); }

std::int32_t SessionPortLink::ReadAvailable(std::uint8_t* buf, int cap, int& got) {
  std::int32_t read = 0;
  const std::int32_t status = printer::PrtLibReadDataExist(buf, 0, cap, 0, 0, read);
  got = std::clamp(read, 0, cap);
  return status;
}

std::int32_t SessionPortLink::DropWaiting(QByteArray& dropped) { return printer::DropWaitingInput(dropped); }

QString SessionPortLink::Descriptor() const { return printer::CurrentSession().PortDescriptor(); }

bool SessionPortLink::WaitForReply(int ms, const printer::ReplyEnd& end, printer::WaitKind kind) {
  return printer::WaitForReply(ms, end, kind);
}

int SessionPortLink::ReadinessDescriptor() const { return printer::ReplyReadinessDescriptor(); }

int SessionPortLink::ReadWaitMs() const { return printer::PortReadWaitMs(); }

std::int32_t CurrentPortLink::WriteSome(const QByteArray& bytes, qsizetype from, int& written) {
  const std::int32_t status = SessionPortLink::WriteSome(bytes, from, written);
  printer::CurrentSession().SetLastStatus(status);
  return status;
}

bool CurrentPortLink::Open(QString& errText) {
  opened_ = printer::OpenCurrentPortText(errText, showOpenBox_);
  return opened_;
}

void CurrentPortLink::Close() { CloseWith({}); }

void CurrentPortLink::CloseAfterPause() { CloseWith(printer::CloseEth); }

// The connection handed over closes the port; otherwise the link closes the
// current port with the same options.
void CurrentPortLink::CloseWith(const printer::CloseOptions& options) {
  opened_ = false;
  if (held_) {
    held_->Close(options);
    held_.reset();
    return;
  }
  printer::ClosePort(printer::CurrentSession(), options);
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
  const std::int32_t status = SessionPortLink::ReadAvailable(buf, cap, got);
  printer::CurrentSession().SetLastStatus(status);
  return status;
}

void CurrentPortLink::DrainInput() { printer::DrainPortInput(); }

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

void DevicePortLink::DrainInput() { device_.DrainInput(0); }

bool ITransferPort::WaitForReply(int ms, const printer::ReplyEnd& /*end*/, printer::WaitKind /*kind*/) {
  platform::Clock().Sleep(ms);
  return false;
}

bool ITransferPort::WaitUnsentAtMost(int mark, int ms) {
  platform::Clock().Sleep(std::max(0, ms));
  return Unsent() <= mark;
}

int ReplyWait(const ITransferPort& port, const QString& tag) { return printer::ReplyWaitMs(port.Descriptor(), tag); }

Steps ClearStaleInput(ITransferPort& port, QByteArray* dropped, bool* quiet) {
  printer::StaleInputDrain drain([&port](QByteArray& bytes) { return port.DropWaiting(bytes); }, dropped);
  while (drain.NeedsPause()) {
    co_yield printer::StaleInputDrain::PauseMs();
    drain.LookAgain();
  }
  *quiet = drain.Finish();
}

namespace {

// The pause of a stream while the printer takes what was written: it ends as
// soon as no more than `mark` bytes are still on their way. An event loop's
// pause has no descriptor to watch for it and ends by its time.
class UnsentWatch : public ReplyWatch {
 public:
  UnsentWatch(ITransferPort& port, int mark) : port_(port), mark_(mark) {}
  bool Wait(int ms) override { return port_.WaitUnsentAtMost(mark_, ms); }
  int Descriptor() const override { return -1; }

 private:
  ITransferPort& port_;
  const int mark_;
};

// Hands the printer bytes and waits while it takes them: done when no more
// than inFlight of them are on their way, or (answered) once an answer has
// begun to come, which says the printer has the question: a printer's system
// that delays its acknowledgement until it sends the answer would otherwise
// hold every question back by a step. Status is the port's, or the device's
// timeout once the printer took nothing for the port's write timeout.
// A window (may be null) is told every byte written and every look, and spares
// the look when the whole piece went and its bound stays within inFlight.
Steps SendUntil(ITransferPort& port, QByteArray bytes, std::int32_t* status, int inFlight, bool answered,
                StreamWindow* window) {
  inFlight = std::max(0, inFlight);
  int written = 0;
  *status = port.WriteSome(bytes, 0, written);
  if (*status != 0) co_return;
  qsizetype done = std::max(written, 0);
  auto look = [&] {
    const int now = port.Unsent();
    if (window != nullptr) window->Looked(now);
    return now;
  };
  if (window != nullptr) {
    window->Wrote(done);
    if (done >= bytes.size() && !window->NeedsLook()) co_return;
  }
  int unsent = look();
  if (done >= bytes.size() && unsent <= inFlight) co_return;  // a link that keeps up: no clock, no pause

  const std::uint32_t limit = static_cast<std::uint32_t>(std::max(0, port.WriteTimeoutMs()));
  std::uint32_t lastProgress = platform::Clock().TickCount();
  // Whether the printer took anything since the last look (new bytes, or
  // fewer of the written ones still on their way), within the write timeout.
  auto moved = [&](int took) {
    if (window != nullptr) window->Wrote(std::max(took, 0));
    const int now = look();
    if (took > 0 || now < unsent) lastProgress = platform::Clock().TickCount();
    unsent = now;
    return platform::Clock().TickCount() - lastProgress < limit;
  };
  while (done < bytes.size()) {
    co_yield kSendStepMs;
    *status = port.WriteSome(bytes, done, written);
    if (*status != 0) co_return;
    done += std::max(written, 0);
    if (!moved(written) && done < bytes.size()) {
      *status = platform::device::kErrTimeout;
      co_return;
    }
  }
  PortReplyWatch answer(port);
  answer.Expect({.bytes = 1}, printer::WaitKind::ReadWait);
  UnsentWatch drained(port, inFlight);
  // An answer is not looked for at once: a moment after the write it has not
  // come, and the wait below ends as soon as it does.
  while (unsent > inFlight) {
    co_yield UntilReply{kSendStepMs, answered ? static_cast<ReplyWatch*>(&answer) : &drained};
    // An answer that has begun says the printer has the question: what is
    // still on its way no longer matters, and the port is not asked.
    if (answered && answer.Wait(0)) co_return;
    if (!moved(0) && unsent > inFlight) {
      *status = platform::device::kErrTimeout;
      co_return;
    }
  }
}

}  // namespace

Steps Send(ITransferPort& port, QByteArray bytes, std::int32_t* status) {
  return SendUntil(port, std::move(bytes), status, 0, true, nullptr);
}

Steps SendWhile(ITransferPort& port, QByteArray bytes, std::int32_t* status, std::function<void()> meanwhile) {
  for (Steps send = Send(port, std::move(bytes), status); send.Resume();) {
    if (meanwhile) std::exchange(meanwhile, {})();
    co_yield send.Pause();
  }
  if (meanwhile && *status == 0) meanwhile();
}

Steps SendPiece(ITransferPort& port, QByteArray bytes, std::int32_t* status, int inFlight) {
  return SendUntil(port, std::move(bytes), status, inFlight, false, nullptr);
}

Steps SendPiece(ITransferPort& port, QByteArray bytes, std::int32_t* status, StreamWindow& window) {
  return SendUntil(port, std::move(bytes), status, window.InFlight(), false, &window);
}

Steps SendWithoutWaiting(ITransferPort& port, QByteArray bytes, std::int32_t* status) {
  const int size = static_cast<int>(bytes.size());
  return SendUntil(port, std::move(bytes), status, size, false, nullptr);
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

Steps ClearAndSend(ITransferPort& port, QByteArray bytes, bool* sent, std::function<void()> meanwhile) {
  *sent = false;
  bool quiet = false;
  for (Steps clear = ClearStaleInput(port, nullptr, &quiet); clear.Resume();) co_yield clear.Pause();
  if (!quiet) co_return;
  std::int32_t status = -1;
  for (Steps send = SendWhile(port, std::move(bytes), &status, std::move(meanwhile)); send.Resume();)
    co_yield send.Pause();
  *sent = status == 0;
}

Steps AskStatedChunkSize(ITransferPort& port, int fallback, int* size, bool* sent) {
  for (Steps send = ClearAndSend(port, PackLengthQuery(), sent); send.Resume();) co_yield send.Pause();
  if (!*sent) co_return;
  co_yield ReplyWait(port, QString());
  std::uint8_t stated[4] = {};
  int got = 0;
  if (port.ReadAvailable(stated, 4, got) != 0) got = 0;
  *size = StatedChunkSizeFromReply(stated, got, fallback);
}

}  // namespace downloads
