// The model session without a window: the entry start-up selects, the names of
// an applied model, the protocol decision from the model lists, the record of
// the choice, the edition's switches and the start-up records.
#include <gtest/gtest.h>

#include <optional>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "main_window/ModelSession.h"
#include "program/ProgramLayerObjects.h"
#include "program/SettingsStore.h"
#include "program/editions/ProgramEdition.h"
#include "platform/IniFile.h"
#include "printer_io/Session.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

using mainwindow::ModelSession;
using mainwindow::ProtocolDecision;

// Builds the session from the same program objects the window would use, but calls it directly.
// The objects live in the shared context, so Settings() and Selected() show what the session did
// to them.
class ModelSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
    // Must come before the session is built: this puts the settings and the selected model into
    // the context, and the next statement looks them up there to hand them to the session.
    program::CreateProgramLayerObjects();
    session_.emplace(Selected(), Settings(), core::Context().Get<core::CommandsLibrary>(),
                     printer::CurrentSession());
  }
  void TearDown() override { catalog::LoadModelCatalog({}); }

  // Looked up on each call instead of being kept, because a test may free the program objects and
  // create new ones; a stored reference would then point to the old object.
  static program::SettingsStore& Settings() { return core::Context().Get<program::SettingsStore>(); }
  static catalog::SelectedModel& Selected() { return core::Context().Get<catalog::SelectedModel>(); }
  // The last run's choice as the settings file and the values in memory hold it.
  static void RememberLastModel(const QString& model) {
    program::SettingsStore& settings = Settings();
    settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, model);
    program::SysPmValues values = settings.GetSysPmValues();
    values.LastSelPrtName = model;
    settings.SetSysPmValues(values);
  }

  // Declared before the session, so the test environment is set up first and is destroyed after
  // it.
  testenv::TestEnv env_;
  // Optional because the objects its constructor needs do not exist until SetUp has run. Each test
  // gets a new session, which has neither decided a protocol nor seen a change of model.
  std::optional<ModelSession> session_;
};

// The positions matter: the expected results of the start cases are indexes into this list, from 0
// for Brenno B4C to 3 for Ostra O7.
const QStringList kEntries = {QStringLiteral("Brenno B4C"), QStringLiteral("Gorran M3"), QStringLiteral("Ketra K1"),
                              QStringLiteral("Ostra O7")};

struct StartCase {
  const char* name;
  bool debug;
  const char* developerDefault;  // "DefPrt" of the developer overrides
  const char* lastModel;         // "LastSelPrtName" of the last run
  // -1 stands for no selection, as in a combo box.
  int current;                   // the selector's selection before
  int stored;                    // the index the window kept
  int chosen;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartEntryTest : public ModelSessionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartEntryTest, DeveloperDefaultThenLastModelThenTheSelection) {
  const StartCase& c = GetParam();
  Settings().WritePrtInfo(Settings().DevOverrideSection, Settings().DefPrtKey, QString::fromUtf8(c.developerDefault));
  RememberLastModel(QString::fromUtf8(c.lastModel));
  EXPECT_EQ(session_->StartEntry(kEntries, c.current, c.stored, c.debug), c.chosen);
}

// The last model wins if it is listed with the same spelling, then an existing selection. Without
// either, the developer default decides in debug mode; if that does not apply or is not listed,
// the stored index is used, and entry 0 if that index is out of range. "UnknownDeveloperDefault"
// finds no "Nowhere" and takes the stored 2, while the stored 4 of "StoredIndexOutOfRange" exceeds
// the last index 3 and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Order, StartEntryTest,
    ::testing::Values(StartCase{"FirstStart", false, "", "", -1, -1, 0},
                      StartCase{"LastModel", false, "", "Ketra K1", -1, -1, 2},
                      StartCase{"LastModelOtherCase", false, "", "ketra k1", -1, -1, 0},
                      StartCase{"LastModelNotOffered", false, "", "Nesto N200", -1, -1, 0},
                      StartCase{"DeveloperDefault", true, "Ostra O7", "", -1, -1, 3},
                      StartCase{"LastModelBeatsDeveloperDefault", true, "Ostra O7", "Gorran M3", -1, -1, 1},
                      StartCase{"DeveloperDefaultOutsideDebugMode", false, "Ostra O7", "", -1, -1, 0},
                      StartCase{"DeveloperDefaultOnlyWithoutSelection", true, "Ostra O7", "", 1, -1, 1},
                      StartCase{"LastModelBeatsTheSelection", false, "", "Ketra K1", 1, -1, 2},
                      StartCase{"SelectionStays", false, "", "Nesto N200", 1, 3, 1},
                      StartCase{"StoredIndex", false, "", "", -1, 3, 3},
                      StartCase{"StoredIndexOutOfRange", false, "", "", -1, 4, 0},
                      StartCase{"UnknownDeveloperDefault", true, "Nowhere", "", -1, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelSessionTest, TheRecordedChoiceIsWhatTheNextStartSelects) {
  session_->ApplyModelNames(QStringLiteral("Ostra O7"));
  session_->RecordChoice(QStringLiteral("Ostra O7"));
  EXPECT_EQ(Settings().GetSysPmValues().LastSelPrtName, QStringLiteral("Ostra O7"));
  // Read from the file itself, since the check above sees only the values in memory and would pass
  // without a write.
  EXPECT_EQ(platform::IniRead(Settings().SysPmFile, QStringLiteral("SysPm"), QStringLiteral("LastSelPrtName")),
            QStringLiteral("Ostra O7"));
  // The next run reads the settings afresh.
  program::FreeProgramLayerObjects();
  program::CreateProgramLayerObjects();
  // A second session is needed because the one of the fixture was handed the objects that have
  // just been freed; it must not be used from here on.
  ModelSession next(Selected(), Settings(), core::Context().Get<core::CommandsLibrary>(),
                     printer::CurrentSession());
  // With no selection, no stored index and no debug mode, only the recorded name can lead to 3,
  // the position of Ostra O7. Otherwise the result would be 0.
  EXPECT_EQ(next.StartEntry(kEntries, -1, -1, false), 3);
}

struct NameCase {
  const char* entry;
  const char* prtName;  // the name model lists and features are asked with
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.entry; }

class ModelNamesTest : public ModelSessionTest, public ::testing::WithParamInterface<NameCase> {};

// One call both returns the two names and stores them in the selected model. For "Vantrel VT-20"
// the base name "Arvel A2" goes to GetPrtName, while GetPrtDefName and GetCurPrtDefName keep the
// entry. An empty entry is accepted and gives empty names.
TEST_P(ModelNamesTest, TheBaseNameOfTheEntryBecomesTheSelectedModel) {
  const NameCase& c = GetParam();
  const mainwindow::ModelNames names = session_->ApplyModelNames(QString::fromUtf8(c.entry));
  EXPECT_EQ(names.displayName, QString::fromUtf8(c.entry));
  EXPECT_EQ(names.baseName, QString::fromUtf8(c.prtName));
  EXPECT_EQ(Selected().GetPrtName(), QString::fromUtf8(c.prtName));
  EXPECT_EQ(Selected().GetPrtDefName(), QString::fromUtf8(c.entry));
  EXPECT_EQ(Selected().GetCurPrtDefName(), QString::fromUtf8(c.entry));
}

INSTANTIATE_TEST_SUITE_P(Names, ModelNamesTest,
                         ::testing::Values(NameCase{"Vantrel VT-20", "Arvel A2"},          // an OEM name
                                           NameCase{"Vantrel VT-40", "Brenno B4-203"},
                                           NameCase{"Gorran M3", "Gorran M3"},
                                           NameCase{"Vantrel VT-30", "Vantrel VT-30"},     // its own base name
                                           NameCase{"Vantrel VT-44", "Vantrel VT-44"},     // display name is base
                                           NameCase{"", ""}));

struct ProtocolCase {
  const char* model;
  int mode;
};

void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.model; }

class ProtocolDecisionTest : public ModelSessionTest, public ::testing::WithParamInterface<ProtocolCase> {};

TEST_P(ProtocolDecisionTest, TheFirstApplyDecidesFromTheModelListsAndLaterOnesProbe) {
  // The base name is set directly, as the decision needs no entry of the selector.
  Selected().SetPrtName(QString::fromUtf8(GetParam().model));
  EXPECT_FALSE(session_->ProtocolDecided());
  EXPECT_EQ(session_->DecideParamProtocol(), ProtocolDecision::FromModelLists);
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), GetParam().mode);
  EXPECT_TRUE(session_->ProtocolDecided());
  // 3 minus the mode turns 1 into 2 and 2 into 1. If the later call went by the lists again, it
  // would put the first value back and the last check would fail.
  printer::CurrentSession().SetProtocolMode(3 - GetParam().mode);  // as a probe on the port might leave it
  EXPECT_EQ(session_->DecideParamProtocol(), ProtocolDecision::ProbeOnPort);
  EXPECT_EQ(printer::CurrentSession().ProtocolMode(), 3 - GetParam().mode)
      << "a later apply leaves the mode to the probe";
}

INSTANTIATE_TEST_SUITE_P(Lists, ProtocolDecisionTest,
                         ::testing::Values(ProtocolCase{"Brenno B4-203", 1},  // a version-probe model
                                           ProtocolCase{"Pexa P4", 1},        // a binary-protocol model
                                           ProtocolCase{"Cassum C1", 1},
                                           ProtocolCase{"Nesto N200-W", 2},   // in neither list
                                           ProtocolCase{"", 2}));

// FinishChange answers whether the printer's language should be read now. The first call returns
// false even for a model that supports the query, and marks that a change has happened. The second
// returns true for Brenno B4-203, and Gorran M3 gets false however many changes came before.
TEST_F(ModelSessionTest, OnlyALaterChangeOfALanguageQueryModelReadsThePrinterLanguage) {
  Selected().SetPrtName(QStringLiteral("Brenno B4-203"));
  EXPECT_FALSE(session_->ModelChangedOnce());
  EXPECT_FALSE(session_->FinishChange()) << "the first change of a run";
  EXPECT_TRUE(session_->ModelChangedOnce());
  EXPECT_TRUE(session_->FinishChange());
  Selected().SetPrtName(QStringLiteral("Gorran M3"));
  EXPECT_FALSE(session_->FinishChange());
}

struct ModelSwitchCase {
  const char* code;
  bool taskLock;
  bool fixedPackets;
};

void PrintTo(const ModelSwitchCase& c, std::ostream* os) { *os << c.code; }

class EditionSwitchTest : public ModelSessionTest, public ::testing::WithParamInterface<ModelSwitchCase> {};

// The edition must be in the context before it is looked up. Its two switches land in different
// places: the task lock in the printer session, the fixed packet size in the model session. A code
// that belongs to no known edition, such as Norvo_Nowhere, leaves both off.
TEST_P(EditionSwitchTest, EachChoiceSwitchesOnWhatTheEditionAsksFor) {
  program::EmplaceProgramEdition(QStringLiteral("Norvo"), QString::fromLatin1(GetParam().code));
  session_->ApplyEditionSwitches(core::Context().Find<program::Edition>());
  EXPECT_EQ(printer::CurrentSession().UsesTaskLock(), GetParam().taskLock);
  EXPECT_EQ(session_->UseFixedDfuPacketSize(), GetParam().fixedPackets);
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionSwitchTest,
                         ::testing::Values(ModelSwitchCase{"Norvo_Yaru", true, false},
                                           ModelSwitchCase{"Norvo_Hushkar", false, true},
                                           ModelSwitchCase{"Norvo_ludrav", false, false},
                                           ModelSwitchCase{"Norvo_Nowhere", false, false}));

// No edition is put into the context before the lookup, so the call has to cope with finding none.
TEST_F(ModelSessionTest, WithoutAnEditionNothingIsSwitchedOn) {
  session_->ApplyEditionSwitches(core::Context().Find<program::Edition>());
  EXPECT_FALSE(printer::CurrentSession().UsesTaskLock());
  EXPECT_FALSE(session_->UseFixedDfuPacketSize());
}

TEST_F(ModelSessionTest, StartupRecordsNameTheSelectedModelInOneWrite) {
  session_->ApplyModelNames(QStringLiteral("Vantrel VT-20"));
  // A clock of the test's own, so that nothing depends on the real time. The function passed below
  // moves it on by 1 ms and returns the new value: the first reading is 09:08:07.007, the next
  // .008.
  QDateTime clock(QDate(2024, 3, 5), QTime(9, 8, 7, 6));
  QList<platform::IniEntry> records =
      session_->OpenStartupRecords(QStringLiteral("USB"), [&clock] { return clock = clock.addMSecs(1); });
  const platform::IniFile file(Settings().PrtInfoFile);
  // A key that is not in the file reads as the empty default. Opening the records only collects
  // entries in the returned list; the file changes when that list is handed to
  // WriteStartupRecords.
  EXPECT_EQ(file.ReadString(QStringLiteral("PrtInfo_OpenPort"), QStringLiteral("OpenPortPrtPort")), QString())
      << "nothing is written before the records are complete";
  session_->WriteStartupRecords(std::move(records), QString(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  // Opened anew after the write, so the result does not depend on what the earlier object may have
  // kept from its own reading.
  const platform::IniFile written(Settings().PrtInfoFile);
  EXPECT_EQ(written.ReadString(QStringLiteral("PrtInfo_OpenPort"), QStringLiteral("OpenPortPrtPort")),
            QStringLiteral("USB"));
  // The record carries the base name, not the entry "Vantrel VT-20" that was applied.
  EXPECT_EQ(written.ReadString(QStringLiteral("PrtInfo"), QStringLiteral("PrinterName")), QStringLiteral("Arvel A2"));
  // This time comes from the last argument of WriteStartupRecords, not from the stepping clock.
  // The colon is part of the key, and the milliseconds follow a dash.
  EXPECT_EQ(written.ReadString(QStringLiteral("PrtInfo"), QStringLiteral("PrtNameReadTime:")),
            QStringLiteral("2024-03-05 10:00:00-000"));
}

}  // namespace
