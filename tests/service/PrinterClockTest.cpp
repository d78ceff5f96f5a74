// The printer clock: the pure conversions with pinned zones, and both
// protocols end to end against the simulated printer, whose clock runs on
// virtual time.
#include "program/LanguageWorld.h"
#include "service/PrinterClock.h"
#include "ServiceTestEnv.h"

#include <limits>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/TextCommands.h"

namespace {

using namespace service;

// UTC serves here as a neutral carrier for clock fields. It has no summer time, so no hour is
// skipped or repeated, and seconds since the epoch follow directly from the fields.
QDateTime At(int y, int mo, int d, int h, int mi, int s) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

TEST(ClockConversion, TextsToClockRefuseWhatTheCalendarHasNoRoomFor) {
  // The texts run year, month, day, hour, minute, second. Leading zeros and a leading blank are
  // accepted, while an empty field or a list of five is refused. The 29th of February passes for
  // 2024 and fails for 2023, so the day is checked against its own month and year.
  const std::pair<ClockTexts, std::optional<QDateTime>> cases[] = {
      {{"2024", "2", "29", "23", "59", "59"}, At(2024, 2, 29, 23, 59, 59)},
      {{" 2024", "01", "01", "08", "00", "00"}, At(2024, 1, 1, 8, 0, 0)},
      {{"2023", "2", "29", "0", "0", "0"}, std::nullopt},
      {{"2024", "13", "1", "0", "0", "0"}, std::nullopt},
      {{"2024", "1", "1", "25", "0", "0"}, std::nullopt},
      {{"2024", "1", "", "0", "0", "0"}, std::nullopt},
      {{"2024", "1", "1", "0", "0"}, std::nullopt},
      {{"2026206", "1", "1", "0", "0", "0"}, std::nullopt},
      {{"2000", "1", "1", "0", "0", "0"}, At(2000, 1, 1, 0, 0, 0)},
      {{"2099", "12", "31", "23", "59", "59"}, At(2099, 12, 31, 23, 59, 59)},
  };
  for (const auto& [texts, clock] : cases) EXPECT_EQ(ClockFromTexts(texts), clock) << texts.join(u'-').toStdString();
}

TEST(ClockConversion, TheTimestampIsShiftedEightHoursBothWays) {
  // The shift is a fixed 28800 seconds: timestamp 0 shows as 08:00, and a clock of 08:00 on the
  // 5th of March is stored as midnight of that day.
  EXPECT_EQ(ClockFromTimestamp(0), At(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(TimestampFromClock(At(2024, 3, 5, 8, 0, 0)), At(2024, 3, 5, 0, 0, 0).toSecsSinceEpoch());
  EXPECT_EQ(TextsOfClock(*ClockFromTimestamp(0)), (ClockTexts{"1970", "1", "1", "8", "0", "0"}));
}

// A reply the clock cannot show is a read error, never a year of seven digits
// or an overflow; the range's ends are the first and last moments it shows.
TEST(ClockConversion, ATimestampOutsideTheClocksRangeIsAReadError) {
  struct Case {
    const char* reply;
    std::optional<ClockTexts> texts;
  };
  // The limits come from the shift: -28800 + 28800 is 0, the start of 1970, and 253402271999 +
  // 28800 is 253402300799, the last second of 9999. One second beyond either end is refused. The
  // largest 64-bit value would overflow if the shift were added first, so the range must be
  // checked before the addition.
  const Case cases[] = {
      {"-28800", ClockTexts{"1970", "1", "1", "0", "0", "0"}},
      {"253402271999", ClockTexts{"9999", "12", "31", "23", "59", "59"}},
      {" 0 ", ClockTexts{"1970", "1", "1", "8", "0", "0"}},
      {"-28801", std::nullopt},
      {"253402272000", std::nullopt},
      {"100000000000000", std::nullopt},
      {"9223372036854775807", std::nullopt},
      {"-9223372036854775808", std::nullopt},
  };
  for (const Case& c : cases) {
    const TimestampReading reading = ReadTimestampReply(core::Language(), QString::fromLatin1(c.reply));
    EXPECT_EQ(reading.texts, c.texts) << c.reply;
    EXPECT_EQ(reading.error, c.texts ? QString() : core::Language().errReadData) << c.reply;
  }
  // A reply that is no number gets a message quoting it, so the user can tell it from a number out
  // of range.
  EXPECT_EQ(ReadTimestampReply(core::Language(), QStringLiteral("12x")).error,
            core::NotWholeNumberText(QStringLiteral("12x")));
  // The conversion itself refuses the extreme value too, so a direct caller is covered without
  // going through ReadTimestampReply.
  EXPECT_EQ(ClockFromTimestamp(std::numeric_limits<qint64>::max()), std::nullopt);
}

TEST(ClockConversion, UtcFieldsAddTheZonesBias) {
  const QTimeZone east8("Asia/Shanghai");
  const QTimeZone newYork("America/New_York");
  // Both zones come from the system's time zone data. Without them the biases below would mean
  // nothing, so the test stops here.
  ASSERT_TRUE(east8.isValid() && newYork.isValid());
  const QDateTime entered = At(2024, 1, 1, 8, 0, 0);
  // The bias is what must be added to local time to reach UTC, so zones east of Greenwich are
  // negative.
  EXPECT_EQ(ZoneBiasMinutes(east8, entered), -480);
  EXPECT_EQ(ZoneBiasMinutes(newYork, entered), 300);
  EXPECT_EQ(ZoneBiasMinutes(newYork, At(2024, 7, 1, 8, 0, 0)), 240) << "summer time counts at the entered moment";
  // 08:00 plus -480 minutes is 00:00 on the same day, and the bias travels along as the zone
  // value.
  const FieldWrite utc = FieldsToSend(entered, true, -480);
  EXPECT_EQ(utc.fields, (ClockTexts{"2024", "1", "1", "0", "0", "0"}));
  EXPECT_EQ(utc.zoneValue, -480);
  // Without UTC the fields stay as entered and the zone value is 0, even though a bias of -480 was
  // passed in.
  const FieldWrite plain = FieldsToSend(entered, false, -480);
  EXPECT_EQ(plain.fields, (ClockTexts{"2024", "1", "1", "8", "0", "0"}));
  EXPECT_EQ(plain.zoneValue, 0);
  // Hour, minute and second are padded to two digits, but month and day are not, unlike
  // TextsOfClock, which pads none of them.
  EXPECT_EQ(NowTexts(At(2024, 3, 5, 7, 4, 9)), (ClockTexts{"2024", "3", "5", "07", "04", "09"}));
}

class PrinterClockFlow : public LanguageWorld {
 protected:
  // The profile is looked up at each call, so a test has to call Start with its model before
  // asking for it.
  static catalog::ProfilePtr Model() { return core::Context().Get<catalog::SelectedModel>().Profile(); }
  core::DialogPrompts prompts{testenv::ServiceNoticeTexts()};
};

// Every field is checked before anything is sent; the box names the first
// that does not hold and what it should hold.
TEST_F(PrinterClockFlow, EachFieldIsRangeCheckedAndNamedBeforeAnythingIsSent) {
  Start(QStringLiteral("Arvel A2"), 2);
  // The first row breaks both year and month, and the box names just the year, because checking
  // stops at the first bad field. The day's upper end follows the entered month and year: 28 for
  // February 2026, 30 for April. The accepted years, 2000 to 2099, are narrower than what a
  // timestamp reading can show.
  const std::pair<ClockTexts, const char*> cases[] = {
      {{"2026206", "13", "1", "0", "0", "0"}, "The Year must be from 2000 to 2099."},
      {{"1999", "1", "1", "0", "0", "0"}, "The Year must be from 2000 to 2099."},
      {{"2026", "13", "1", "0", "0", "0"}, "The Month must be from 1 to 12."},
      {{"2026", "0", "1", "0", "0", "0"}, "The Month must be from 1 to 12."},
      {{"2026", "2", "29", "0", "0", "0"}, "The Day must be from 1 to 28."},
      {{"2024", "4", "31", "0", "0", "0"}, "The Day must be from 1 to 30."},
      {{"2026", "1", "1", "24", "0", "0"}, "The Hour must be from 0 to 23."},
      {{"2026", "1", "1", "0", "60", "0"}, "The Minute must be from 0 to 59."},
      {{"2026", "1", "1", "0", "0", "99"}, "The Second must be from 0 to 59."},
      {{"2026", "1", "1", "", "0", "0"}, "Please enter the Hour."},
      {{"2026", "1", "1x", "0", "0", "0"}, "The Day must be a whole number."},
  };
  // Start may leave events in the log, so it is cleared to make the empty log at the end speak for
  // the refused calls alone.
  sim->Log().Clear();
  QStringList expected;
  for (const auto& [texts, box] : cases) {
    EXPECT_EQ(ClockTextsProblem(core::Language(), texts).value_or(QString()), QLatin1String(box))
        << texts.join(u'-').toStdString();
    EXPECT_FALSE(SetPrinterClock(core::Language(), prompts, *Model(), texts, QTimeZone::utc()));
    expected << QLatin1String(box);
  }
  EXPECT_EQ(ErrorBoxes(), expected);
  EXPECT_TRUE(sim->Log().Events().isEmpty()) << "the port was not opened";
}

TEST_F(PrinterClockFlow, TextPrinterWithUtcFeatureTakesUtcFieldsAndTheZone) {
  Start(QStringLiteral("Ostra O6"), 2);
  sim->Log().Clear();
  ASSERT_TRUE(SetPrinterClock(core::Language(), prompts, *Model(), {"2024", "1", "1", "08", "00", "00"},
                              QTimeZone("Asia/Shanghai")));
  // 08:00 in Shanghai is 00:00 UTC, so the hour goes out as 0 with the zone's bias last. The
  // entered "01" style of padding is gone as well, since the fields are rebuilt from the converted
  // clock.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval year 2024", "setval month 1", "setval date 1", "setval hour 0",
                                       "setval minute 0", "setval second 0", "setval time_zone -480"}));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dialogs.Forms().empty());
  // 61 virtual seconds take the printer from 00:00:00 to 00:01:01. The reading returns the
  // printer's own UTC fields and does not turn them back into Shanghai time.
  clock.Sleep(61000);
  EXPECT_EQ(ReadPrinterClock(core::Language(), prompts), (ClockTexts{"2024", "1", "1", "0", "1", "1"}))
      << "the printer's clock runs";
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(PrinterClockFlow, TextPrinterWithoutTheFeatureTakesTheEnteredFields) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  ASSERT_TRUE(SetPrinterClock(core::Language(), prompts, *Model(), {"2024", "6", "30", "23", "5", "0"},
                              QTimeZone("Asia/Shanghai")));
  // The first three frames, year, month and date, are skipped. The Shanghai zone is passed in but
  // has no effect for this model: hour 23 stays and the zone goes out as 0.
  EXPECT_EQ(TakeFrames().mid(3), (QStringList{"setval hour 23", "setval minute 5", "setval second 0",
                                              "setval time_zone 0"}));
}

// The fields go one by one: from the 31st of January, "month 2" makes no date
// until "date 15" follows. The printer takes the whole date, as a clock's
// registers do.
TEST_F(PrinterClockFlow, AFieldThatMakesNoDateYetWaitsForTheNext) {
  Start(QStringLiteral("Arvel A2"), 2);
  const auto set = [&](const ClockTexts& fields) {
    return SetPrinterClock(core::Language(), prompts, *Model(), fields, QTimeZone::utc());
  };
  // This first setting puts the printer on the 31st, which is what makes the next one pass through
  // an impossible date.
  ASSERT_TRUE(set({"2024", "1", "31", "10", "0", "0"}));
  ASSERT_TRUE(set({"2024", "2", "15", "10", "0", "0"}));
  EXPECT_EQ(ReadPrinterClock(core::Language(), prompts), (ClockTexts{"2024", "2", "15", "10", "0", "0"}));
}

// The model the flow is handed decides, not the one selected.
TEST_F(PrinterClockFlow, TheHandedModelDecidesWhetherTheFieldsGoInUtc) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  // The selected model alone would send hour 8 and zone 0. Hour 0 and zone -480 show that the
  // profile passed as an argument was used.
  ASSERT_TRUE(SetPrinterClock(core::Language(), prompts, *catalog::ProfileOfModel(QStringLiteral("Ostra O6")),
                              {"2024", "1", "1", "08", "00", "00"}, QTimeZone("Asia/Shanghai")));
  EXPECT_EQ(TakeFrames().mid(3), (QStringList{"setval hour 0", "setval minute 0", "setval second 0",
                                              "setval time_zone -480"}));
}

TEST_F(PrinterClockFlow, BinaryPrinterTakesTheShiftedTimestampAndRestarts) {
  Start(QStringLiteral("Tavik TV-410C"), 1);
  sim->Log().Clear();
  ASSERT_TRUE(
      SetPrinterClock(core::Language(), prompts, *Model(), {"2024", "3", "5", "8", "0", "0"}, QTimeZone::utc()));
  // The entered 08:00 less the fixed eight hours is midnight. The shift applies although the zone
  // passed in is UTC, so this protocol does not take it from the zone.
  const qint64 midnight = At(2024, 3, 5, 0, 0, 0).toSecsSinceEpoch();
  // The restart must follow the timestamp, so the order of the two frames is part of the check.
  EXPECT_EQ(TakeFrames(), (QStringList{QStringLiteral("setval timestamp %1").arg(midnight), "do reset_printer"}));
  ASSERT_EQ(FormTexts().size(), 1);
  EXPECT_EQ(FormTexts().front(), Text("msgSSC") + "\r\n" + Text("msgSRP"));
  // Reading adds the eight hours back, so the entered 08:00 returns and not the midnight that was
  // sent.
  EXPECT_EQ(ReadPrinterClock(core::Language(), prompts), (ClockTexts{"2024", "3", "5", "8", "0", "0"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(PrinterClockFlow, BadInputAndBadRepliesAreRefusedWithThePortClosed) {
  Start(QStringLiteral("Tavik TV-410C"), 1);
  sim->Log().Clear();
  EXPECT_FALSE(
      SetPrinterClock(core::Language(), prompts, *Model(), {"2024", "13", "1", "0", "0", "0"}, QTimeZone::utc()));
  EXPECT_FALSE(SetPrinterClock(core::Language(), prompts, *Model(), {"", "1", "1", "0", "0", "0"}, QTimeZone::utc()));
  // Both refusals happen while checking the texts, so no command reached the printer.
  EXPECT_TRUE(TakeFrames().isEmpty());
  sim::Faults silent;
  // The printer keeps silent for this one key, so the reading gets an empty reply. That is
  // reported as not being a whole number, which is the third box expected below.
  silent.silentTextKeys = {"timestamp"};
  sim->Printer().SetFaults(silent);
  EXPECT_EQ(ReadPrinterClock(core::Language(), prompts), std::nullopt);
  EXPECT_EQ(ErrorBoxes(), (QStringList{"The Month must be from 1 to 12.", "Please enter the Year.",
                                       core::NotWholeNumberText(QString())}));
  EXPECT_EQ(sim->OpenConnections(), 0);
  // From here the port cannot be opened. The texts given to SetPrinterClock below are valid, so
  // its failure comes from the port and not from the field checks.
  sim->RefuseOpens(true);
  EXPECT_EQ(ReadPrinterClock(core::Language(), prompts), std::nullopt);
  EXPECT_FALSE(
      SetPrinterClock(core::Language(), prompts, *Model(), {"2024", "3", "5", "8", "0", "0"}, QTimeZone::utc()));
}

TEST_F(PrinterClockFlow, AClockSetBeyondWhatItCanShowIsAReadError) {
  Start(QStringLiteral("Tavik TV-410C"), 1);
  // The value is sent directly because SetPrinterClock would refuse any year that leads to it. The
  // connection is closed again before the reading, which opens its own.
  ASSERT_TRUE(printer::OpenCurrentPort2());
  printer::SendSetValLower(printer::CmdName_timestamp, "100000000000000");
  printer::CloseCurrentPortEth();
  EXPECT_EQ(ReadPrinterClock(core::Language(), prompts), std::nullopt);
  // 100000000000000 is a whole number that fits 64 bits but lies past the year 9999, so the box is
  // the read error and not the one for text that is no number.
  EXPECT_EQ(ErrorBoxes(), QStringList{core::Language().errReadData});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

}  // namespace
