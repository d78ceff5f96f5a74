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

int WaitBeforeReply(const Session& session, const QString& tag) {
  const int ms = ReplyWaitMs(session.PortDescriptor(), tag);
  platform::Clock().Sleep(ms);
  return ms;
}

void WaitBeforeReply(const Session& session, const QString& tag, const ReplyEnd& end) {
  WaitForReply(session, ReplyWaitMs(session.PortDescriptor(), tag), end);
}

bool WaitForReply(const Session& session, int ms, const ReplyEnd& end, WaitKind kind) {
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

int PortReadWaitMs(const Session& session) { return platform::device::ReadWaitMs(session.Handle()); }

int ReplyReadinessDescriptor(const Session& session) {
  return platform::device::ReadinessDescriptor(session.Handle());
}

int WaitBeforeReply(const QString& tag) { return WaitBeforeReply(CurrentSession(), tag); }
bool WaitForReply(int ms, const ReplyEnd& end, WaitKind kind) { return WaitForReply(CurrentSession(), ms, end, kind); }
int ReplyReadinessDescriptor() { return ReplyReadinessDescriptor(CurrentSession()); }
int PortReadWaitMs() { return PortReadWaitMs(CurrentSession()); }

}  // namespace printer
