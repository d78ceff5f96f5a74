#include "printer_io/StaleInput.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "platform/Clock.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"

namespace printer {

namespace {

constexpr std::int32_t kStaleCapBytes = 64 * 1024;
constexpr std::uint32_t kStaleWaitMs = 1000;
// Longer than the gaps inside one reply (a byte at 9600 baud, a network packet),
// so a quiet look after it means the rest has come.
constexpr int kQuietGapMs = 30;
// By its size only: a late reply may be a network key or a PIN.
void LogDropped(const QByteArray& dropped, bool quiet) {
  core::WriteDebugLog(QStringLiteral("Stale input dropped before a question (%1 bytes%2)")
                          .arg(dropped.size())
                          .arg(quiet ? QString() : QStringLiteral(", the printer kept sending")));
}

// What waits after a reply's last bytes: at once when its NUL ended it, else
// after a quiet gap, since its end was only inferred. Dropped from the port.
QByteArray DropWhatFollows(const Session& session, const QByteArray& lastBytes, bool filledItsBuffer) {
  if (filledItsBuffer || !lastBytes.endsWith('\0')) platform::Clock().Sleep(kQuietGapMs);
  QByteArray bytes;
  DropWaitingInput(session, bytes);
  return bytes;
}

}  // namespace

// A failed port is left to the write that follows: it drops nothing. The
// bytes go through a piece on the stack, so the usual look that finds nothing
// costs no allocation.
std::int32_t DropWaitingInput(const Session& session, QByteArray& dropped) {
  constexpr std::int32_t kPiece = 4096;
  char piece[kPiece];
  std::int32_t total = 0;
  for (;;) {
    const std::int32_t room =
        std::min<std::int32_t>(kPiece, kStaleCapBytes - static_cast<std::int32_t>(dropped.size()));
    if (room <= 0) return total;
    std::int32_t got = 0;
    if (PrtLibDiscardInput(session, piece, room, got) != 0 || got <= 0) return total;
    dropped.append(piece, got);
    total += got;
    if (got < room) return total;
  }
}

StaleInputDrain::StaleInputDrain(Drop drop, QByteArray* dropped)
    : drop_(std::move(drop)), bytes_(dropped != nullptr ? *dropped : own_) {
  bytes_.clear();
  quiet_ = drop_(bytes_) == 0;
  start_ = platform::Clock().TickCount();
}

bool StaleInputDrain::NeedsPause() const {
  return !quiet_ && bytes_.size() < kStaleCapBytes && platform::Clock().TickCount() - start_ < kStaleWaitMs;
}

int StaleInputDrain::PauseMs() { return kQuietGapMs; }

void StaleInputDrain::LookAgain() { quiet_ = drop_(bytes_) == 0; }

bool StaleInputDrain::Finish() const {
  if (!bytes_.isEmpty()) LogDropped(bytes_, quiet_);
  return quiet_;
}

bool ClearStaleInput(const Session& session, QByteArray* dropped) {
  StaleInputDrain drain([&session](QByteArray& bytes) { return DropWaitingInput(session, bytes); }, dropped);
  while (drain.NeedsPause()) {
    platform::Clock().Sleep(StaleInputDrain::PauseMs());
    drain.LookAgain();
  }
  return drain.Finish();
}

bool ReplyRanOn(const Session& session, const QByteArray& lastBytes, bool filledItsBuffer) {
  return !DropWhatFollows(session, lastBytes, filledItsBuffer).isEmpty();
}

ReplyFollow FollowTextReply(const Session& session, const QByteArray& lastBytes, bool replyHasNul) {
  QByteArray bytes = DropWhatFollows(session, lastBytes, false);
  if (bytes.isEmpty()) return {};
  if (!replyHasNul && bytes.indexOf('\0') == bytes.size() - 1) return {false, std::move(bytes)};
  return {true, {}};
}

QByteArray TakeWhatFollowsShortReply(const Session& session) { return DropWhatFollows(session, {}, true); }

bool ClearStaleInput() { return ClearStaleInput(CurrentSession()); }

std::int32_t DropWaitingInput(QByteArray& dropped) { return DropWaitingInput(CurrentSession(), dropped); }

}  // namespace printer
