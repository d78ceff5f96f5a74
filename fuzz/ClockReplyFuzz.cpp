// The printer clock's "timestamp" reply. A reply is shown only as a time the
// clock can hold (years 1970 to 9999); where its year is one the dialog sets
// (2000 to 2099), its six fields, entered again, give back the same
// timestamp; any other reply is a read error. Every 64-bit value
// is checked before the eight-hour shift is added, so none overflows.
//
// Input: the reply's bytes; its first eight bytes are also taken as a raw
// timestamp (little-endian).
#include <algorithm>
#include <cstring>

#include "FuzzCheck.h"
#include "core/CurrentLanguage.h"
#include "service/PrinterClock.h"
#include "support/RunContext.h"

namespace {

using namespace service;

bool InRange(qint64 seconds) { return seconds >= kEarliestTimestamp && seconds <= kLatestTimestamp; }

void CheckShown(const ClockTexts& texts, qint64 seconds) {
  FUZZ_CHECK(texts.size() == 6);
  const int year = texts[0].toInt();
  FUZZ_CHECK(year >= 1970 && year <= 9999);
  const std::optional<QDateTime> entered = ClockFromTexts(texts);
  FUZZ_CHECK(entered.has_value() == (year >= kClockFirstYear && year <= kClockLastYear));
  if (!entered) return;
  FUZZ_CHECK(TimestampFromClock(*entered) == seconds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testenv::RunContext run;
  const QString reply = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TimestampReading reading = ReadTimestampReply(core::Language(), reply);
  bool number = false;
  const qint64 seconds = reply.trimmed().toLongLong(&number);
  FUZZ_CHECK(reading.texts.has_value() == (number && InRange(seconds)));
  if (reading.texts) CheckShown(*reading.texts, seconds);

  qint64 raw = 0;
  std::memcpy(&raw, data, std::min<std::size_t>(size, sizeof raw));
  const std::optional<QDateTime> clock = ClockFromTimestamp(raw);
  FUZZ_CHECK(clock.has_value() == InRange(raw));
  if (clock) CheckShown(TextsOfClock(*clock), raw);
  return 0;
}
