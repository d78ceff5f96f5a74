// The clock dialog offscreen against the simulated printer with a pinned
// zone: set and read in both protocols, the computer's time, the digit-only
// edits, and an impossible date refused before anything is sent.
#include <QPushButton>

#include "program/LanguageWorld.h"
#include "platform/ui/ModalRunner.h"
#include "service/ui/ClockDialog.h"
#include "service/ui/KeyFilters.h"
#include "support/FocusKeys.h"
#include "ServiceDialogSupport.h"

namespace {

using namespace service::ui;
using servicetest::Child;
using servicetest::FinishJob;

const char* const kFieldEdits[] = {"txtYear", "txtMonth", "txtDate", "txtHour", "txtMinute", "txtSecond"};

class ClockDialogTest : public LanguageWorld {
 protected:
  static void Enter(const ClockDialog& dialog, const QStringList& texts) {
    for (int i = 0; i < 6; ++i) Child<QLineEdit>(dialog, QLatin1String(kFieldEdits[i]))->setText(texts[i]);
  }
  static QStringList Shown(const ClockDialog& dialog) {
    QStringList texts;
    for (const char* name : kFieldEdits) texts << Child<QLineEdit>(dialog, QLatin1String(name))->text();
    return texts;
  }
};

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
    Enter(dialog, {"2024", "1", "1", "08", "00", "00"});
    dialog.btnSetup->click();
    EXPECT_TRUE(FinishJob(dialog));
    Enter(dialog, {"", "", "", "", "", ""});
    dialog.btnGet->click();
    EXPECT_TRUE(FinishJob(dialog));
    EXPECT_EQ(Shown(dialog), (QStringList{"2024", "1", "1", "0", "0", "0"}));
    return 0;
  });
  ShowClockDialog(nullptr, QTimeZone("Asia/Shanghai"));
  ASSERT_TRUE(shown);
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
  clock.Advance(5 * 60 * 1000 + 7000);
  ClockDialog dialog(QTimeZone::utc());
  dialog.btnGetNow->click();
  EXPECT_EQ(Shown(dialog), (QStringList{"2024", "1", "31", "12", "05", "07"}));
  auto* hour = Child<QLineEdit>(dialog, "txtHour");
  hour->clear();
  servicetest::Type(hour, QStringLiteral("-1a2"));
  EXPECT_EQ(hour->text(), "12");
}

TEST_F(ClockDialogTest, AnImpossibleDateIsRefusedBeforeAnythingIsSent) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim->Log().Clear();
  ClockDialog dialog(QTimeZone::utc());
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

// Tab leaves a digit-only edit for the next field, as in any other edit.
TEST_F(ClockDialogTest, TabMovesOnFromADigitOnlyEdit) {
  Start(QStringLiteral("Arvel A2"), 2);
  ClockDialog dialog(QTimeZone::utc());
  EXPECT_TRUE(testenv::TabLeaves(dialog, *Child<QLineEdit>(dialog, "txtYear")));
}

}  // namespace
