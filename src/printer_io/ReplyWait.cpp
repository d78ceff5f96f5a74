#include "printer_io/ReplyWait.h"

#include "platform/Clock.h"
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

}  // namespace printer
