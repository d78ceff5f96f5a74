// The start-up records, the developer's daily note and the firmware hint.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/StartupHooks.h"
#include "main_window/StartupRecords.h"
#include "program/ProgramLayerObjects.h"
#include "program/SettingsStore.h"
#include "program/editions/ProgramEdition.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "support/TestEnv.h"

namespace {

using namespace mainwindow;

// Sets up the settings store and edition without any window, so the record functions can be called
// directly and their result read back from the records file.
class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // The steps below build on one another: the environment made after Option.ini is written
    // supplies the toolType and oemCo that createEdition receives, and the program layer's
    // objects, the settings store the tests use among them, come last.
    env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
    program::InstallEditionFactory();
    const core::ProgramEnvironment& environment = core::Context().Emplace<core::ProgramEnvironment>(false, false);
    core::Context().Get<core::StartupHooks>().createEdition(environment.toolType, environment.oemCo);
    program::CreateProgramLayerObjects();
  }
  // Opens the records file anew on each call, so a test compares what was really written to disk
  // and not a value the store may hold in memory.
  QString Record(const char* section, const char* key) const {
    return platform::IniFile(Settings().PrtInfoFile).ReadString(QLatin1String(section), QLatin1String(key));
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  // Declared after dialogs_ because it refers to it: members are destroyed in reverse order, so
  // the scope ends while the scripted dialogs still exist.
  platform::ScopedDialogs scope_{dialogs_};
  static program::SettingsStore& Settings() { return core::Context().Get<program::SettingsStore>(); }
};

TEST_F(Records, EachRecordCarriesItsOwnTimeStamp) {
  QDateTime clock(QDate(2024, 3, 5), QTime(9, 8, 7, 6));
  // Moves the clock on before returning it, so the start value 006 is never handed out: the first
  // three calls give 007, 008 and 009.
  auto tick = [&clock] { return clock = clock.addMSecs(1); };
  // Both lists of records are joined and written in one call. The identify records draw their
  // stamps from tick, while the printer records carry the fixed time 10:00 passed to them.
  Settings().WritePrtInfoEntries(IdentifyRecords(Settings(), QStringLiteral("NET,10.0.0.7,9100"), tick) +
                                PrinterRecords(QStringLiteral("Ketra K1"), QStringLiteral("K1"),
                                               QDateTime(QDate(2024, 3, 5), QTime(10, 0))));
  // The milliseconds follow the seconds after a hyphen. This is the first tick; the two
  // Get_PrtName stamps below must be the second and third, which shows that the clock is asked
  // again for each stamp.
  EXPECT_EQ(Record("PrtInfo_OpenPort", "OpenPortBeforeInfo"), QStringLiteral("Dt:2024-03-05 09:08:07-007"));
  EXPECT_EQ(Record("PrtInfo_OpenPort", "OpenPortPrtPort"), QStringLiteral("NET,10.0.0.7,9100"));
  EXPECT_EQ(Record("PrtInfo_OpenPort", "OpenPortRes"), QStringLiteral("UnKnown"));
  EXPECT_EQ(Record("PrtInfo_PrtName", "Get_PrtName_BeforeInfo"), QStringLiteral("Dt:2024-03-05 09:08:07-008"));
  EXPECT_EQ(Record("PrtInfo_PrtName", "Get_PrtName_AfterInfo"), QStringLiteral("Dt:2024-03-05 09:08:07-009"));
  EXPECT_EQ(Record("PrtInfo_PrtName", "Get_PrtName_Res"), QStringLiteral("Succ"));
  EXPECT_EQ(Record("PrtInfo", "PrinterName"), QStringLiteral("Ketra K1"));
  EXPECT_EQ(Record("PrtInfo", "PrtName"), QStringLiteral("K1"));
  // The colon belongs to the key itself, and this stamp stands without the "Dt:" that the ticked
  // ones carry.
  EXPECT_EQ(Record("PrtInfo", "PrtNameReadTime:"), QStringLiteral("2024-03-05 10:00:00-000"));
}

TEST_F(Records, TheDeveloperNoteIsDueOncePerDay) {
  const QDate monday(2024, 3, 4);
  // The first call of a day answers true and leaves that day in the records file, the second on
  // the same day answers false, and the following day is due again.
  EXPECT_TRUE(TakeDeveloperNoteOfToday(Settings(), monday));
  EXPECT_FALSE(TakeDeveloperNoteOfToday(Settings(), monday));
  EXPECT_EQ(Record("__Is1", "__Is1Date"), QStringLiteral("2024-03-04"));
  EXPECT_TRUE(TakeDeveloperNoteOfToday(Settings(), monday.addDays(1)));
}

// A records file that refuses the day leaves nothing for a later "not kept"
// box to name: the note is the developer's, no choice of the user's.
TEST_F(Records, ARefusedNoteLeavesNoRefusalToReport) {
  const QString file = Settings().PrtInfoFile;
  // A directory under the file's name makes the write fail. QFile::remove reports false when there
  // is no file, so this step also needs the set-up to have left a records file there.
  ASSERT_TRUE(QFile::remove(file) && QDir().mkdir(file));
  // The note still counts as due although its day could not be stored.
  EXPECT_TRUE(TakeDeveloperNoteOfToday(Settings(), QDate(2024, 3, 4)));
  EXPECT_EQ(Settings().TakeLastRefusal(), QString());
  ASSERT_TRUE(QDir(file).removeRecursively());
}

struct HintCase {
  const char* latest;
  const char* current;  // the printer's version text as it reported it
  const char* hint;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failing case would be shown as raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.latest << " vs " << c.current; }

class FirmwareHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(FirmwareHint, ComparesDottedVersionsAsNumbers) {
  // {0} stands for the latest version exactly as it was passed in, so "V2.0" keeps its V in the
  // hint. When the printer is not behind, the first and third texts are joined by one blank.
  const FirmwareHintTexts texts{QStringLiteral("Latest: {0}"), QStringLiteral("Newer: {0}"),
                                QStringLiteral("Up to date.")};
  EXPECT_EQ(FirmwareHintText(QString::fromLatin1(GetParam().latest), QString::fromLatin1(GetParam().current), texts),
            QString::fromLatin1(GetParam().hint));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, FirmwareHint,
    ::testing::Values(HintCase{"1.10.0", "ARV V1.9.3", "Newer: 1.10.0"},  // as text "1.10.0" < "1.9.3"
                      HintCase{"1.9.3", "ARV V1.10.0", "Latest: 1.9.3 Up to date."},
                      HintCase{"V2.0", "FW V2.0.0", "Latest: V2.0 Up to date."},
                      HintCase{"9.8.7", "", "Latest: 9.8.7"},  // no printer version: nothing to compare
                      HintCase{"", "V1.0", "Latest:  Up to date."},
                      HintCase{"3.1", "3.0.9", "Newer: 3.1"},
                      // a version reported without its "V"
                      HintCase{"1.20.2", "T1.20.3", "Latest: 1.20.2 Up to date."},
                      HintCase{"1.20.4", "T1.20.3", "Newer: 1.20.4"},
                      HintCase{"K1.08.2", "K2.00.1", "Latest: K1.08.2 Up to date."}));

TEST(ServiceLinks, OnlyWebAddressesAreFollowed) {
  struct Case {
    const char* link;
    bool web;
  } cases[] = {{"https://firmware.example.invalid/fw/1.2.bin", true},
               {"http://10.0.0.5:8080/dl?id=4", true},
               {"  HTTPS://example.invalid/x  ", true},
               {"file:///etc/passwd", false},
               {"/usr/bin/xterm", false},
               {"javascript:alert(1)", false},
               {"smb://server/share/fw.bin", false},
               {"http://", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsWebLink(QString::fromLatin1(c.link)), c.web) << c.link;
}

TEST(ServiceLinks, ARefusedLinkIsNotHandedToTheDesktop) {
  // A file: link fails the web address rule, so the answer is false.
  EXPECT_FALSE(OpenServiceLink(QStringLiteral("file:///bin/sh")));
}

}  // namespace
