// The clock dialog offscreen against the simulated printer with a pinned
// zone: set and read in both protocols, the computer's time, the digit-only
// edits, and an impossible date refused before anything is sent.
#include <QPushButton>

#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "service/ui/ClockDialog.h"
#include "service/ui/KeyFilters.h"
#include "support/FocusKeys.h"
#include "support/LineFaults.h"
#include "ServiceDialogSupport.h"

namespace {

using namespace service::ui;
using servicetest::Child;
using servicetest::FinishJob;

// The order is shared by Enter, Shown and each list of six texts in these tests: year, month,
// date, hour, minute, second.
const char* const kFieldEdits[] = {"txtYear", "txtMonth", "txtDate", "txtHour", "txtMinute", "txtSecond"};

class ClockDialogTest : public LanguageWorld {
 protected:
  static void Enter(const ClockDialog& dialog, const QStringList& texts) {
    // Setting the text directly goes round the key filter, so a test can put in values that a user
    // couldn't type. The list must hold at least six texts.
    for (int i = 0; i < 6; ++i) Child<QLineEdit>(dialog, QLatin1String(kFieldEdits[i]))->setText(texts[i]);
  }
  static QStringList Shown(const ClockDialog& dialog) {
    QStringList texts;
    for (const char* name : kFieldEdits) texts << Child<QLineEdit>(dialog, QLatin1String(name))->text();
    return texts;
  }
};

// Backspace, Return and Delete arrive as control characters and have to pass, or the edit could
// not be corrected. An empty text stands for keys that produce no character, such as the arrows.
// U+0663 is a digit to Unicode but not one of 0 to 9, so a test by QChar::isDigit would let it
// through wrongly.
TEST(NumberKeys, TheFiltersPassTheirCharactersAndTheEditingKeys) {
  const struct {
    const char16_t* typed;
    bool digits, digitsAndMinus;
  } cases[] = {{u"7", true, true},  {u"-", false, true},      {u"a", false, false},  {u"\b", true, true},
               {u"\r", true, true}, {u"\x7f", true, true},    {u"", true, true},     {u" ", false, false},
               {u"+", false, false}, {u"\u0663", false, false}};
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    EXPECT_EQ(KeyAccepted(NumberKeys::Digits, typed), c.digits) << typed.toStdString();
    EXPECT_EQ(KeyAccepted(NumberKeys::DigitsAndMinus, typed), c.digitsAndMinus) << typed.toStdString();
  }
}

TEST_F(ClockDialogTest, ATextPrinterWithTheUtcFeatureTakesUtcFieldsAndReadsThemBack) {
  Start(QStringLiteral("Ostra O6"), 2);
  sim->Log().Clear();
  bool shown = false;
  platform::ui::ScopedModalHandler modal([&](QDialog& d) {
    shown = true;
    auto& dialog = static_cast<ClockDialog&>(d);
    EXPECT_EQ(d.objectName(), "frm_RTC");
    EXPECT_EQ(d.windowTitle(), Text("FormRTC_Caption"));
    EXPECT_EQ(dialog.btnGetNow->text(), Text("FormRTC_btnGetNow"));
    // Shanghai is eight hours ahead of UTC, so 08:00 there goes out as hour 0 on the same date.
    // The offset is sent in minutes with its sign turned round: 8 * 60 gives -480.
    Enter(dialog, {"2024", "1", "1", "08", "00", "00"});
    dialog.btnSetup->click();
    EXPECT_TRUE(FinishJob(dialog));
    Enter(dialog, {"", "", "", "", "", ""});
    dialog.btnGet->click();
    EXPECT_TRUE(FinishJob(dialog));
    // The read shows the printer's UTC fields as they come. The hour is "0", not the "08" that was
    // entered, and no zeros are put in front.
    EXPECT_EQ(Shown(dialog), (QStringList{"2024", "1", "1", "0", "0", "0"}));
    return 0;
  });
  // The zone is passed in, so the expected hour and offset don't depend on the computer running
  // the test.
  ShowClockDialog(nullptr, QTimeZone("Asia/Shanghai"));
  ASSERT_TRUE(shown);
  // Seven writes are followed by six questions, as the time zone is written but not read back.
  // Unlike the binary printer's timestamp, these fields need no restart.
  EXPECT_EQ(TakeFrames(), (QStringList{"setval year 2024", "setval month 1", "setval date 1", "setval hour 0",
                                       "setval minute 0", "setval second 0", "setval time_zone -480", "getval year",
                                       "getval month", "getval date", "getval hour", "getval minute",
                                       "getval second"}));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ClockDialogTest, ABinaryPrinterTakesTheShiftedTimestampAndShowsItBack) {
  Start(QStringLiteral("Tavik TV-410C"), 1);
  sim->Log().Clear();
  ClockDialog dialog(QTimeZone::utc());
  Enter(dialog, {"2024", "3", "5", "8", "0", "0"});
  dialog.btnSetup->click();
  ASSERT_TRUE(FinishJob(dialog));
  // The timestamp is sent eight hours behind the entered time: 8:00 on 5 March becomes midnight of
  // that day. Reading adds the eight hours again, so the dialog shows 8 once more. Changing one
  // direction alone would shift the clock shown.
  const qint64 midnight = QDateTime(QDate(2024, 3, 5), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
  EXPECT_EQ(TakeFrames(), (QStringList{QStringLiteral("setval timestamp %1").arg(midnight), "do reset_printer"}));
  EXPECT_EQ(FormTexts(), QStringList{Text("msgSSC") + "\r\n" + Text("msgSRP")});
  Enter(dialog, {"", "", "", "", "", ""});
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));
  EXPECT_EQ(Shown(dialog), (QStringList{"2024", "3", "5", "8", "0", "0"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ClockDialogTest, TheComputersTimeAndTheDigitOnlyEdits) {
  Start(QStringLiteral("Arvel A2"), 2);
  // This is five minutes and seven seconds in milliseconds. The minute and second are filled in
  // with two digits, "05" and "07", while the month stays "1".
  clock.Advance(5 * 60 * 1000 + 7000);
  ClockDialog dialog(QTimeZone::utc());
  dialog.btnGetNow->click();
  EXPECT_EQ(Shown(dialog), (QStringList{"2024", "1", "31", "12", "05", "07"}));
  auto* hour = Child<QLineEdit>(dialog, "txtHour");
  hour->clear();
  // The keys go through the edit's filter one by one. The minus sign and the letter are dropped
  // and "12" remains.
  servicetest::Type(hour, QStringLiteral("-1a2"));
  EXPECT_EQ(hour->text(), "12");
}

TEST_F(ClockDialogTest, AnImpossibleDateIsRefusedBeforeAnythingIsSent) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  ClockDialog dialog(QTimeZone::utc());
  // A month out of range, an empty hour and a year far beyond 2099. The same dialog is used
  // throughout and each attempt adds one box, so the errors appear in the order of these rows.
  for (const QStringList& texts :
       {QStringList{"2024", "13", "1", "0", "0", "0"}, QStringList{"2024", "1", "1", "", "0", "0"},
        QStringList{"2026206", "1", "1", "0", "0", "0"}}) {
    Enter(dialog, texts);
    dialog.btnSetup->click();
    ASSERT_TRUE(FinishJob(dialog));
  }
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_EQ(ErrorBoxes(), (QStringList{"The Month must be from 1 to 12.", "Please enter the Hour.",
                                       "The Year must be from 2000 to 2099."}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// The line fails under a question of the read: it is said once, nothing more
// is asked, the edits keep what they showed and the port is closed.
struct LostClockCase {
  const char* name;
  const char* model;
  int protocolMode;
  // The address is kept and followed only when the test runs. A copy made here could be taken
  // before the constant itself is initialized, as the order between source files isn't fixed.
  const QByteArray* field;  // the question the line fails under
  QStringList notAsked;     // the questions after it
};

// clang-format off
const LostClockCase kLostClockCases[] = {
    {"FirstField", "Ostra O6", 2, &printer::CmdName_year,
     {"getval month", "getval date", "getval hour", "getval minute", "getval second"}},
    {"LaterField", "Ostra O6", 2, &printer::CmdName_minute, {"getval second"}},
    {"Timestamp", "Tavik TV-410C", 1, &printer::CmdName_timestamp, {}},
};
// clang-format on

class LostClockRead : public ClockDialogTest,
                      public ::testing::WithParamInterface<std::tuple<LostClockCase, testenv::LineFault>> {};

TEST_P(LostClockRead, IsSaidOnceAndLeavesTheEdits) {
  const auto& [c, fault] = GetParam();
  Start(QString::fromLatin1(c.model), c.protocolMode);
  ClockDialog dialog(QTimeZone::utc());
  // None of these values can be mistaken for the printer's answer, so an edit that was overwritten
  // shows up.
  const QStringList before{"2031", "7", "9", "10", "11", "12"};
  Enter(dialog, before);
  sim->Log().Clear();
  testenv::ArmAtQuestion(*sim, fault, printer::BuildGetValCmd(*c.field));
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));

  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
  EXPECT_EQ(boxes.front(), core::Language().errReadData);
  // All six edits stay, even in LaterField, where year to hour had been answered before the line
  // failed under the minute. The clock is shown whole or not at all, unlike the Bluetooth rows,
  // which keep the answers already received.
  EXPECT_EQ(Shown(dialog), before);
  const QStringList frames = TakeFrames();
  // Only the questions after the failing one are ruled out, since those before it were rightly
  // sent. The timestamp is a single question, so its list is empty.
  for (const QString& question : c.notAsked) EXPECT_FALSE(frames.contains(question)) << question.toStdString();
  EXPECT_TRUE(dialog.btnGet->isEnabled());
  EXPECT_EQ(sim->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, LostClockRead, ::testing::ValuesIn(testenv::UnderLineFaults(kLostClockCases)),
                         testenv::CaseAndFaultName());

// A printer that stays silent answers: the field path shows its empty texts.
TEST_F(ClockDialogTest, ASilentTextPrinterIsShownAsItAnswered) {
  Start(QStringLiteral("Ostra O6"), 2);
  ClockDialog dialog(QTimeZone::utc());
  Enter(dialog, {"2031", "7", "9", "10", "11", "12"});
  sim::Faults silent;
  // Only the minute is silenced. Its edit becomes empty and the second no longer shows the typed
  // "12", so a field without an answer doesn't protect the one after it from being updated.
  silent.silentTextKeys = {"minute"};
  sim->Printer().SetFaults(silent);
  dialog.btnGet->click();
  ASSERT_TRUE(FinishJob(dialog));
  EXPECT_TRUE(dialogs.Messages().empty());
  const QStringList shown = Shown(dialog);
  EXPECT_EQ(shown[4], QString());
  EXPECT_NE(shown[5], QStringLiteral("12"));
}

// Tab leaves a digit-only edit for the next field, as in any other edit.
TEST_F(ClockDialogTest, TabMovesOnFromADigitOnlyEdit) {
  Start(QStringLiteral("Arvel A2"), 2);
  ClockDialog dialog(QTimeZone::utc());
  EXPECT_TRUE(testenv::TabLeaves(dialog, *Child<QLineEdit>(dialog, "txtYear")));
}

}  // namespace
