#include "printer_io/StaleInput.h"

#include "core/DebugLog.h"
#include "platform/Clock.h"
#include "printer_io/PortAccess.h"

namespace printer {

namespace {

constexpr std::int32_t kStaleCapBytes = 64 * 1024;
constexpr std::uint32_t kStaleWaitMs = 1000;
// Longer than the gaps inside one reply (a byte at 9600 baud, a network packet),
// so a quiet look after it means the rest has come.
constexpr int kQuietGapMs = 30;
constexpr qsizetype kLoggedBytes = 64;

// Drops what waits, at most up to the cap in all, appending it to `dropped`;
// the number dropped. A failed port is left to the write that follows.
std::int32_t DropWaiting(QByteArray& dropped) {
  const qsizetype before = dropped.size();
  const std::int32_t room = kStaleCapBytes - static_cast<std::int32_t>(before);
  dropped.resize(before + room);
  std::int32_t got = 0;
  if (PrtLibDiscardInput(dropped.data() + before, room, got) != 0) got = 0;
  dropped.resize(before + got);
  return got;
}

void LogDropped(const QByteArray& dropped, bool quiet) {
  WriteDebugLog(QStringLiteral("Stale input dropped before a question (%1 bytes%2): %3")
                    .arg(dropped.size())
                    .arg(quiet ? QString() : QStringLiteral(", the printer kept sending"))
                    .arg(QString::fromLatin1(dropped.left(kLoggedBytes).toHex(' '))));
}

}  // namespace

bool ClearStaleInput(QByteArray* dropped) {
  QByteArray own;
  QByteArray& bytes = dropped != nullptr ? *dropped : own;
  bytes.clear();
  if (DropWaiting(bytes) == 0) return true;
  const std::uint32_t start = platform::Clock().TickCount();
  bool quiet = false;
  while (!quiet && bytes.size() < kStaleCapBytes && platform::Clock().TickCount() - start < kStaleWaitMs) {
    platform::Clock().Sleep(kQuietGapMs);
    quiet = DropWaiting(bytes) == 0;
  }
  LogDropped(bytes, quiet);
  return quiet;
}

bool ReplyRanOn(const QByteArray& lastBytes, bool filledItsBuffer) {
  if (filledItsBuffer || !lastBytes.endsWith('\0')) platform::Clock().Sleep(kQuietGapMs);
  QByteArray bytes;
  return DropWaiting(bytes) > 0;
}

}  // namespace printer
