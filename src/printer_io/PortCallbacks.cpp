/*
 * Turns port requests made through plain C calls into work on the current session, and each device
 * status into a Boolean, keeping the status as the session's last one. The companion port flag
 * decides whether an open or close has anything to do: it becomes -1 after a successful open and 0
 * after a successful close. Writes and reads do not consult it, so the caller has to open first.
 * Messages arrive as raw addresses and are gathered into one object before the session passes them
 * on.
 */
#include "printer_io/PortCallbacks.h"

#include <type_traits>

#include "core/CodePages.h"
#include "core/CommandsMessage.h"
#include "core/PortStatusCodes.h"
#include "printer_io/PortAccess.h"

namespace printer {

namespace {

// A message text longer than this is cut: a bad length must not read far.
constexpr std::int32_t kMaxMessageText = 64 * 1024;

// Takes the address of a 32-bit number, not the number; address 0 reads as 0, so a text without a
// length comes out empty.
std::int32_t ReadInt(NvArg address) { return address == 0 ? 0 : *reinterpret_cast<const std::int32_t*>(address); }

QString ReadText(NvArg bytes, NvArg lengthAddress) {
  // The length counts bytes, and no NUL is needed: 100000 is cut to 65536, while a negative length
  // passes unchanged and is caught by the next test.
  const std::int32_t len = std::min(ReadInt(lengthAddress), kMaxMessageText);
  if (bytes == 0 || len <= 0) return {};
  return core::BufferToText(reinterpret_cast<const char*>(bytes), len);
}

void SetCode(std::int32_t* code, int value) {
  if (code != nullptr) *code = value;
}

}  // namespace

// Goes to the session current now, while a message goes to the one current when it arrives.
void SetIoMessageSink(IoMessageSink sink) { CurrentSession().SetIoMessageSink(std::move(sink)); }

extern "C" {

std::int32_t IoCbIsPortOpen() { return CurrentSession().CompanionPortFlag() != 0 ? 1 : 0; }

NvBool IoCbOpenPort(std::int32_t* code) {
  Session& session = CurrentSession();
  if (session.CompanionPortFlag() != 0) {
    SetCode(code, core::kOpenStatusAlready);
    return 1;
  }
  const std::int32_t status = PrtLibOpenPort(session.PortDescriptor());
  session.SetLastStatus(status);
  if (status == 0) {
    session.SetCompanionPortFlag(-1);
    SetCode(code, core::kOpenStatusOpened);
    return 1;
  }
  // The open may have taken the task lock before failing, for instance when there is no device
  // handle.
  GiveBackTaskLockAfterFailedOpen(session, status);
  SetCode(code, core::kOpenStatusFailed);
  return 0;
}

NvBool IoCbClosePort(std::int32_t* code) {
  Session& session = CurrentSession();
  if (session.CompanionPortFlag() == 0) {
    SetCode(code, core::kCloseStatusNotOpen);
    return 1;
  }
  const std::int32_t status = PrtLibClosePort();
  session.SetLastStatus(status);
  // The flag is cleared on success alone, so after a failed close the library can call again and
  // the close is really tried.
  if (status == 0) {
    session.SetCompanionPortFlag(0);
    SetCode(code, core::kCloseStatusClosed);
    return 1;
  }
  SetCode(code, core::kCloseStatusFailed);
  return 0;
}

NvBool IoCbWriteData(const void* buf, std::int32_t len) {
  const std::int32_t status = PrtLibWriteData(buf, len);
  CurrentSession().SetLastStatus(status);
  return status == 0 ? 1 : 0;
}

NvBool IoCbReadData(void* buf, std::int32_t len, std::int32_t* read) {
  // A local count lets the library pass a null read; a refused read reports 0 bytes.
  std::int32_t got = 0;
  const std::int32_t status = PrtLibReadData(buf, len, got);
  CurrentSession().SetLastStatus(status);
  if (read != nullptr) *read = got;
  return status == 0 ? 1 : 0;
}

NvBool IoCbCommunicationED(NvArg text1, NvArg len1, NvArg, NvArg, NvArg, NvArg, NvArg kind, NvArg num1, NvArg num2,
                           NvArg num3, NvArg num4, NvArg text2, NvArg len2, NvArg, NvArg text3, NvArg len3, NvArg,
                           NvArg text4, NvArg len4, NvArg, NvArg text5, NvArg len5, NvArg, NvArg text6, NvArg len6,
                           NvArg, NvArg text7, NvArg len7, NvArg) {
  // Kind is compared as a value, whereas the numbers and lengths are addresses to be read.
  if (kind != 2) return 0;
  core::CommandsMessage message;
  message.Text1 = ReadText(text1, len1);
  message.Text2 = ReadText(text2, len2);
  message.Text3 = ReadText(text3, len3);
  message.Text4 = ReadText(text4, len4);
  message.Text5 = ReadText(text5, len5);
  message.Text6 = ReadText(text6, len6);
  message.Text7 = ReadText(text7, len7);
  message.Num1 = ReadInt(num1);
  message.Num2 = ReadInt(num2);
  message.Num3 = ReadInt(num3);
  message.Num4 = ReadInt(num4);
  CurrentSession().PassIoMessage(message);
  return 0;
}

}  // extern "C"

// The callbacks keep the exact C signatures the companion library is given.
static_assert(std::is_same_v<decltype(&IoCbIsPortOpen), IoCbIsPortOpenFn>);
static_assert(std::is_same_v<decltype(&IoCbOpenPort), IoCbOpenPortFn>);
static_assert(std::is_same_v<decltype(&IoCbClosePort), IoCbClosePortFn>);
static_assert(std::is_same_v<decltype(&IoCbWriteData), IoCbWriteDataFn>);
static_assert(std::is_same_v<decltype(&IoCbReadData), IoCbReadDataFn>);
// With so many parameters of the one type NvArg, this catches a wrong number of them but not two
// that were swapped.
static_assert(std::is_same_v<decltype(&IoCbCommunicationED), IoCbCommunicationEDFn>);

}  // namespace printer
