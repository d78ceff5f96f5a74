#include "printer_io/ReplyWait.h"

#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/Session.h"

namespace printer {

namespace {

constexpr int kNetworkWaitMs = 250;
constexpr int kParallelWaitMs = 300;
constexpr int kBlockAckWaitMs = 20;
constexpr int kOtherWaitMs = 50;

}  // namespace

int ReplyWaitMs(const QString& portDescriptor, const QString& tag) {
  if (portDescriptor.startsWith(QStringLiteral("NET"))) return kNetworkWaitMs;
  if (portDescriptor.startsWith(QStringLiteral("LPT"))) return kParallelWaitMs;
  return tag == u"DL" ? kBlockAckWaitMs : kOtherWaitMs;
}

int WaitBeforeReply(const QString& tag) {
  const int ms = ReplyWaitMs(CurrentSession().PortDescriptor(), tag);
  platform::Clock().Sleep(ms);
  return ms;
}

void WaitBeforeReply(const QString& tag, const ReplyEnd& end) {
  WaitForReply(ReplyWaitMs(CurrentSession().PortDescriptor(), tag), end);
}

bool WaitForReply(int ms, const ReplyEnd& end, WaitKind kind) {
  const Session& session = CurrentSession();
  if ((session.FullReplyPauses() && kind == WaitKind::Pause) || !end.Known()) {
    platform::Clock().Sleep(ms);
    return false;
  }
  const std::uint32_t start = platform::Clock().TickCount();
  bool complete = false;
  // A port that failed or was never opened passes the rest of the pause as a
  // sleep: the read after it reports the failure when it always did.
  if (platform::device::WaitForReply(session.Handle(), ms, end, &complete) != 0) {
    const int waited = static_cast<int>(platform::Clock().TickCount() - start);
    platform::Clock().Sleep(ms > waited ? ms - waited : 0);
    return false;
  }
  return complete;
}

int PortReadWaitMs() { return platform::device::ReadWaitMs(CurrentSession().Handle()); }

int ReplyReadinessDescriptor() { return platform::device::ReadinessDescriptor(CurrentSession().Handle()); }

}  // namespace printer
