/*
 * Reads and sets the printer's clock, turning the six edit texts into a QDateTime and that into
 * what the protocol takes. The date and time are carried as UTC only as a label, so that no
 * daylight saving change alters them; the real zone enters in ZoneBiasMinutes alone. Setting
 * checks the texts first, then sends either one timestamp followed by a reset or six fields
 * followed by the zone value. Reading asks for the same names and decodes only the timestamp.
 */
#include "service/PrinterClock.h"

#include <span>

#include "catalog/ModelProfile.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Connection.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "service/ServiceToolValues.h"

namespace service {

namespace {

constexpr int kFieldCount = 6;
constexpr int kResetFormHeight = 113;
constexpr int kResetFormWidth = 396;

const QByteArray* const kFieldNames[kFieldCount] = {&printer::CmdName_year,  &printer::CmdName_month,
                                                    &printer::CmdName_date,  &printer::CmdName_hour,
                                                    &printer::CmdName_minute, &printer::CmdName_second};
// An array of one, so that ReadPrinterClock asks for either protocol's values in the same loop.
const QByteArray* const kTimestampName[] = {&printer::CmdName_timestamp};
// The fields' captions and ranges, in the same order; the day's end follows the month.
const char* const kFieldCaptionKeys[kFieldCount] = {"FormRTC_lblYear", "FormRTC_lblMonth",  "FormRTC_lblDate",
                                                    "FormRTC_lblHour", "FormRTC_lblMinute", "FormRTC_lblSecond"};
constexpr WholeNumberRange kFieldRanges[kFieldCount] = {{kClockFirstYear, kClockLastYear}, {1, 12}, {1, 31}, {0, 23},
                                                         {0, 59},                          {0, 59}};
// Position of the day in the tables above and in ClockTexts; it must move with them.
constexpr int kDayField = 2;

bool BinaryPrinter() { return printer::CurrentSession().ProtocolMode() == 1; }

core::Notice WriteError() { return core::Notice::Error(QStringLiteral("_Err_WriteData")); }

QString Number(qint64 value) { return QString::number(value); }

using ClockValues = QList<std::pair<const QByteArray*, QString>>;

// Stops at the first value that does not go out; those sent before it are not taken back.
bool SendAll(const ClockValues& values) {
  for (const auto& [name, value] : values)
    if (printer::SendSetValLower(*name, value.toLatin1()) != 0) return false;
  return true;
}

// Values sent on the current port held for them (a network port closes a
// second later), the printer reset after them when Reset: nothing when the
// port did not open, else whether all went out.
std::optional<bool> SendOnPort(const ClockValues& values, bool reset) {
  const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
  if (!port.IsOpen()) return std::nullopt;
  // The reset goes out only after every value did, and a reset that fails counts as a failed write
  // too.
  return SendAll(values) && (!reset || printer::OpenSendDoCmd(printer::CmdName_reset_printer) == 0);
}

bool SetByTimestamp(core::Prompts& prompts, const QDateTime& clock) {
  const std::optional<bool> sent = SendOnPort({{&printer::CmdName_timestamp, Number(TimestampFromClock(clock))}}, true);
  // No box from here when the port did not open; only a failed write is told below.
  if (!sent) return false;
  if (!*sent) {
    prompts.Show(WriteError());
    return false;
  }
  prompts.Show(core::Notice::Form(QStringLiteral("msgSSC"), kResetFormHeight, kResetFormWidth)
                   .ThenLiteral(QStringLiteral("\r\n"))
                   .Then(QStringLiteral("msgSRP")));
  return true;
}

bool SetByFields(core::Prompts& prompts, bool toUtc, const QDateTime& clock, const QTimeZone& zone) {
  // Without toUtc the zone is not consulted and "time_zone" goes out as 0.
  const FieldWrite write = FieldsToSend(clock, toUtc, toUtc ? ZoneBiasMinutes(zone, clock) : 0);
  ClockValues values;
  for (int i = 0; i < kFieldCount; ++i) values.append({kFieldNames[i], write.fields[i]});
  values.append({&printer::CmdName_time_zone, Number(write.zoneValue)});
  const std::optional<bool> sent = SendOnPort(values, false);
  if (sent && !*sent) prompts.Show(WriteError());
  return sent.value_or(false);
}

// The range of field I; the day's end follows the month.
WholeNumberRange FieldRange(const ClockTexts& texts, int i) {
  WholeNumberRange range = kFieldRanges[i];
  // Takes the year and month from the texts: 2024 and 2 give 29, 2023 and 2 give 28. A month of 13
  // would give 0, but the callers check the fields in order and stop at the month before they
  // reach the day.
  if (i == kDayField) range.max = QDate(texts[0].trimmed().toInt(), texts[1].trimmed().toInt(), 1).daysInMonth();
  return range;
}

// The check of ClockTextsProblem without a message, so that ClockFromTexts needs no language. Both
// take their ranges from FieldRange and have to agree on what holds.
bool ClockTextsHold(const ClockTexts& texts) {
  if (texts.size() != kFieldCount) return false;
  for (int i = 0; i < kFieldCount; ++i)
    if (WholeNumberFieldFault(texts[i], FieldRange(texts, i))) return false;
  return true;
}

}  // namespace

std::optional<QString> ClockTextsProblem(const core::CurrentLanguage& language, const ClockTexts& texts) {
  if (texts.size() != kFieldCount) return core::LangCurrentText(language, "msgInvalidDateTime");
  for (int i = 0; i < kFieldCount; ++i) {
    const QString caption = core::LangCurrentText(language, kFieldCaptionKeys[i]);
    if (auto problem = WholeNumberFieldProblem(language, caption, texts[i], FieldRange(texts, i))) return problem;
  }
  return std::nullopt;
}

std::optional<QDateTime> ClockFromTexts(const ClockTexts& texts) {
  if (!ClockTextsHold(texts)) return std::nullopt;
  int v[kFieldCount] = {};
  // The check above has passed, so each text is a whole number in range and the conversion needs
  // no ok flag.
  for (int i = 0; i < kFieldCount; ++i) v[i] = texts[i].trimmed().toInt();
  return QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]), QTimeZone::utc());
}

ClockTexts TextsOfClock(const QDateTime& clock) {
  const QDate d = clock.date();
  const QTime t = clock.time();
  return {Number(d.year()), Number(d.month()), Number(d.day()), Number(t.hour()), Number(t.minute()),
          Number(t.second())};
}

ClockTexts NowTexts(const QDateTime& local) {
  ClockTexts texts = TextsOfClock(local);
  // From index 3 on, the time fields: "7" becomes "07", while the date fields stay unpadded.
  for (int i = 3; i < kFieldCount; ++i) texts[i] = texts[i].rightJustified(2, u'0');
  return texts;
}

std::optional<QDateTime> ClockFromTimestamp(qint64 seconds) {
  // Checked before the shift is added, so no reply can overflow it.
  if (seconds < kEarliestTimestamp || seconds > kLatestTimestamp) return std::nullopt;
  // Timestamp 0 shows as 1970-01-01 08:00:00, and the earliest one allowed, -28800, as 1970-01-01
  // 00:00:00.
  return QDateTime::fromSecsSinceEpoch(seconds + kTimestampShiftSeconds, QTimeZone::utc());
}

// Two different errors: a text such as "abc" is named in the message, a number outside the clock's
// span gives the general read error. Blanks around the number are ignored.
TimestampReading ReadTimestampReply(const core::CurrentLanguage& language, const QString& reply) {
  bool ok = false;
  const qint64 seconds = reply.trimmed().toLongLong(&ok);
  if (!ok) return {std::nullopt, core::NotWholeNumberText(language, reply)};
  const std::optional<QDateTime> clock = ClockFromTimestamp(seconds);
  if (!clock) return {std::nullopt, language.errReadData};
  return {TextsOfClock(*clock), {}};
}

// The inverse of ClockFromTimestamp: an entered 1970-01-01 08:00:00 goes out as 0. The clock must
// be labelled UTC, or its own offset would be taken off as well.
qint64 TimestampFromClock(const QDateTime& clock) { return clock.toSecsSinceEpoch() - kTimestampShiftSeconds; }

int ZoneBiasMinutes(const QTimeZone& zone, const QDateTime& clock) {
  // The entered wall time is set into the zone anew, so the offset, daylight saving included, is
  // the one valid at that time and not today's.
  const QDateTime local(clock.date(), clock.time(), zone);
  // Qt counts offsets east of UTC as positive seconds, the bias is the opposite in minutes: two
  // hours east is 7200 s and gives -120.
  return -zone.offsetFromUtc(local) / 60;
}

FieldWrite FieldsToSend(const QDateTime& clock, bool toUtc, int biasMinutes) {
  if (!toUtc) return {TextsOfClock(clock), 0};
  // The shift may carry over into the date: 2024-03-01 01:30 with a bias of -120 goes out as
  // 2024-02-29 23:30. The product is widened to 64 bits before it is multiplied.
  return {TextsOfClock(clock.addSecs(static_cast<qint64>(biasMinutes) * 60)), biasMinutes};
}

std::optional<ClockTexts> ReadPrinterClock(const core::CurrentLanguage& language, core::Prompts& prompts) {
  printer::Session& session = printer::CurrentSession();
  ClockTexts texts;
  printer::Status lost;
  // Declared outside the block because the decoding below still needs it once the port is closed.
  bool binary = false;
  {  // the port is closed before a box shows
    const printer::Connection port = printer::ConnectCurrentPort({}, printer::CloseEth);
    if (!port.IsOpen()) return std::nullopt;
    binary = BinaryPrinter();
    using Names = std::span<const QByteArray* const>;
    const Names names = binary ? Names(kTimestampName) : Names(kFieldNames);
    // A question the line fails is no answer: nothing more is asked.
    for (const QByteArray* name : names) {
      const printer::Reply<QString> reply = printer::AskValueText(session, *name);
      if (reply.status.LineFailed()) {
        lost = reply.status;
        break;
      }
      texts << reply.value;
    }
  }
  if (!lost.Ok()) {
    printer::ReportFailedQuestion(session, lost);
    return std::nullopt;
  }
  // A text printer's fields are returned as they came; their ranges are checked only when the
  // clock is set.
  if (!binary) return texts;
  // There is an entry: the binary path asks one question, and a failed line has already returned
  // above.
  const TimestampReading reading = ReadTimestampReply(language, texts.front());
  if (!reading.texts) prompts.Show(core::Notice::ErrorLiteral(reading.error));
  return reading.texts;
}

bool SetPrinterClock(const core::CurrentLanguage& language, core::Prompts& prompts, const catalog::ModelProfile& model,
                     const ClockTexts& edits,
                     const QTimeZone& zone) {
  // Checked before any port is opened, so wrong edits send nothing.
  if (const std::optional<QString> problem = ClockTextsProblem(language, edits)) {
    prompts.Show(core::Notice::ErrorLiteral(*problem));
    return false;
  }
  const std::optional<QDateTime> clock = ClockFromTexts(edits);
  if (!clock) return false;
  // The timestamp path uses neither the model nor the zone, as its shift is fixed.
  return BinaryPrinter() ? SetByTimestamp(prompts, *clock)
                         : SetByFields(prompts, model.Tools().clockInUtc, *clock, zone);
}

}  // namespace service
