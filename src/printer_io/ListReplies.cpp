#include "printer_io/ListReplies.h"

#include <algorithm>
#include <utility>

#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"

namespace printer {

namespace {

constexpr int kFirstByteMs = 1000;
// Longer than the pauses inside one listing (a line composed, a network
// packet), so a quiet look after it means the printer has said all. A list
// that ends with its NUL is given longer before its quiet counts as its end.
constexpr int kListQuietGapMs = 100;
constexpr int kQuietWithoutNulMs = 500;
constexpr std::int64_t kBaseMs = 5000;
constexpr std::int64_t kSlowestBytesPerSecond = 480;
constexpr std::int64_t kLongestMs = 60000;
constexpr int kReadChunk = 64 * 1024;

// How long a reply that has brought Received bytes may have taken.
std::int64_t AllowedMs(qsizetype received) {
  return std::min(kLongestMs, kBaseMs + static_cast<std::int64_t>(received) * 1000 / kSlowestBytesPerSecond);
}

ListReply Ended(ListStatus status, QByteArray bytes = {}) {
  if (status != ListStatus::Complete) bytes.clear();
  return {status, std::move(bytes)};
}

// Drops what waits, then writes the question and reads its reply to End. No
// reply can be told apart when the printer would not stop sending, and none is
// awaited for a line refused as unsafe. A failed write still reads, as the
// printer may answer; when nothing comes, the line failed under the question
// and its silence is no empty list.
ListReply AskList(Session& session, const QByteArray& line, ListEnd end) {
  if (!ClearStaleInput(session)) {
    session.SetLastStatus(ReplyOverrun);
    return Ended(ListStatus::Failed);
  }
  const Status written = WriteCommandLine(session, line);
  if (written.Code() == CmdRefusedUnsafeText) return Ended(ListStatus::Failed);
  ListReply reply = ReadListReply(session, end);
  if (written.Ok() || reply.status != ListStatus::NoReply) return reply;
  session.SetLastStatus(written.Code());
  return Ended(ListStatus::Failed);
}

}  // namespace

ListReply ReadListReply(Session& session, ListEnd end) {
  QByteArray bytes;
  QByteArray chunk(kReadChunk, '\0');
  const std::uint32_t start = platform::Clock().TickCount();
  for (;;) {
    const bool heard = !bytes.isEmpty();
    const int quiet = end == ListEnd::Nul ? kQuietWithoutNulMs : kListQuietGapMs;
    WaitForReply(session, heard ? quiet : kFirstByteMs, ReplyEnd{.bytes = 1});
    std::int32_t got = 0;
    const std::int32_t status = PrtLibReadDataExist(session, chunk.data(), 0, kReadChunk, 0, 0, got);
    session.SetLastStatus(status);
    if (status != 0) return Ended(ListStatus::Failed);
    got = std::clamp(got, 0, kReadChunk);
    if (got == 0) return Ended(heard ? ListStatus::Complete : ListStatus::NoReply, std::move(bytes));
    const qsizetype nul = end == ListEnd::Nul ? chunk.left(got).indexOf('\0') : -1;
    if (nul >= 0) {
      bytes += chunk.left(nul);
      // Bytes right after the NUL: the printer said more than its list.
      const bool ranOn = nul + 1 < got || ReplyRanOn(session, chunk.left(nul + 1));
      return Ended(ranOn ? ListStatus::Endless : ListStatus::Complete, std::move(bytes));
    }
    bytes += chunk.left(got);
    if (bytes.size() > kListReplyCap) return Ended(ListStatus::TooLong);
    if (static_cast<std::int64_t>(platform::Clock().TickCount() - start) >= AllowedMs(bytes.size()))
      return Ended(ListStatus::Endless);
  }
}

ListReply GetValList(Session& session, const QByteArray& kind) {
  return AskList(session, BuildGetValCmd(kind), ListEnd::Nul);
}

ListReply RawListQuery(Session& session, const QString& command) {
  return AskList(session, platform::ToAnsi(command) + CmdLineEnd, ListEnd::Quiet);
}

ListReply GetValList(const QByteArray& kind) { return GetValList(CurrentSession(), kind); }

ListReply RawListQuery(const QString& command) { return RawListQuery(CurrentSession(), command); }

}  // namespace printer
