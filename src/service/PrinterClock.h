#pragma once
// The printer's real-time clock. Text-protocol printers take six fields and a
// zone value, binary-protocol printers one Unix timestamp; the timestamp is
// shifted by a fixed eight hours both ways. The conversions are pure (the time
// zone is an argument); the flows open the current port, report failures with
// a box and close the port on every path.
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "core/Prompts.h"

namespace catalog {
class ModelProfile;
}
namespace core {
struct CurrentLanguage;
}

namespace service {

// The printers keep the timestamp as the time of a zone eight hours east of UTC.
inline constexpr qint64 kTimestampShiftSeconds = 8 * 3600;

// Year, month, day, hour, minute, second as the six edits hold them.
using ClockTexts = QStringList;

// The years a printer clock is set to.
inline constexpr int kClockFirstYear = 2000;
inline constexpr int kClockLastYear = 2099;

// Why the six edits hold no date and time: the first field that is empty, no
// whole number or outside its range (year 2000 to 2099, month 1 to 12, day 1
// to the month's last, hour 0 to 23, minute and second 0 to 59), named by its
// caption in Language. Nothing when they hold one.
std::optional<QString> ClockTextsProblem(const core::CurrentLanguage& language, const ClockTexts& texts);
// The entered date and time (zone-less, held as UTC); nothing when
// ClockTextsProblem finds one.
std::optional<QDateTime> ClockFromTexts(const ClockTexts& texts);
// The six fields as decimal texts without leading zeros.
ClockTexts TextsOfClock(const QDateTime& clock);
// The computer's local time for the edits: hour, minute and second two digits.
ClockTexts NowTexts(const QDateTime& local);

// Timestamp path. The clock shows times from 1970-01-01 00:00:00 to
// 9999-12-31 23:59:59 (four-digit years); a timestamp outside them is none.
inline constexpr qint64 kLatestShownSeconds = 253402300799;  // 9999-12-31 23:59:59 UTC
inline constexpr qint64 kEarliestTimestamp = -kTimestampShiftSeconds;
inline constexpr qint64 kLatestTimestamp = kLatestShownSeconds - kTimestampShiftSeconds;
std::optional<QDateTime> ClockFromTimestamp(qint64 seconds);
qint64 TimestampFromClock(const QDateTime& clock);

// The printer's "timestamp" reply as the six texts, or the read error to show
// in Language: a reply that is no whole number, or a time the clock cannot hold.
struct TimestampReading {
  std::optional<ClockTexts> texts;
  QString error;
};
TimestampReading ReadTimestampReply(const core::CurrentLanguage& language, const QString& reply);

// The zone's bias in minutes at the entered local time: UTC = local + bias.
int ZoneBiasMinutes(const QTimeZone& zone, const QDateTime& clock);

struct FieldWrite {
  ClockTexts fields;  // what goes out as "year" ... "second"
  int zoneValue;      // "time_zone"
};
// With toUtc the fields are those of the entered time plus the bias, and the
// zone value is the bias; without it, the entered fields and zero.
FieldWrite FieldsToSend(const QDateTime& clock, bool toUtc, int biasMinutes);

// The flows, their texts in Language, telling through Prompts once the port is
// closed. Read gives the six texts to show; Set checks the edits (the notice
// names the first field that does not hold) and sends them, in UTC with the zone's bias
// when the model keeps its clock so.
std::optional<ClockTexts> ReadPrinterClock(const core::CurrentLanguage& language, core::Prompts& prompts);
bool SetPrinterClock(const core::CurrentLanguage& language, core::Prompts& prompts, const catalog::ModelProfile& model,
                     const ClockTexts& edits,
                     const QTimeZone& zone);

}  // namespace service
