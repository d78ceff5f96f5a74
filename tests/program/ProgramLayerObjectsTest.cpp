// The program layer's objects: the run modes of the command line (the start
// switches), the values they start with, and making and freeing them.
#include "ProgramLayerFixture.h"
#include "core/StartSwitches.h"
#include "program/PageReadFlags.h"
#include "program/ParamLimits.h"
#include "printer_io/PrinterDevice.h"

namespace {

// Checks the start switches, the values the layer's objects begin with, and how long those objects
// live in the context. CreateProgramLayerObjects puts them there, FreeProgramLayerObjects takes
// them out, and Find reports what is present, null for an object that is gone. The tests rely on
// creation being repeatable, because Made() calls it before every lookup.
struct ModeCase {
  QStringList args;
  bool factory;
  bool agent;
};

class CommandLineTest : public ProgramLayerFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(CommandLineTest, OnlyTheFirstArgumentCountsExactly) {
  // Restart stores the arguments in the switches before it builds the environment, and it frees
  // the layer, so the objects have to be created after it.
  Restart(QStringLiteral("Norvo_Norvo"), GetParam().args);
  program::CreateProgramLayerObjects();
  EXPECT_EQ(core::Switches().FactoryMode(), GetParam().factory);
  EXPECT_EQ(core::Switches().AgentMode(), GetParam().agent);
}

// The dash and the letter case have to match. With -Tested first, a following -Factory has no
// effect; with -Factory first, a following -Agent has none, so no row expects both modes.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest,
                         ::testing::Values(ModeCase{{}, false, false}, ModeCase{{"-Factory"}, true, false},
                                           ModeCase{{"-factory"}, false, false}, ModeCase{{"-Agent"}, false, true},
                                           ModeCase{{"-agent"}, false, false},
                                           ModeCase{{"-Tested", "-Factory"}, false, false},
                                           ModeCase{{"-Factory", "-Agent"}, true, false},
                                           ModeCase{{"Factory"}, false, false}));

TEST_F(ProgramLayerFixture, CreationValues) {
  const program::ParamLimits& limits = Made<program::ParamLimits>();
  EXPECT_EQ(limits.DensityMax, 30);
  EXPECT_EQ(limits.ArmBlowTimeMax, 5000);
  EXPECT_EQ(limits.MaxAutoTmpNameLen, 31);
  const program::ParamValueLists& lists = Made<program::ParamValueLists>();
  EXPECT_EQ(lists.PrintModeValues.size(), 1);
  EXPECT_EQ(lists.PrintModeCaptions.size(), 1);
  const program::SettingsStore& settings = Settings();
  EXPECT_EQ(settings.LastPortSection, QStringLiteral("SysPm_LastPrtPort"));
  EXPECT_EQ(settings.DevOverrideSection, QStringLiteral("T1"));
  EXPECT_EQ(settings.PrtNameResKey, QStringLiteral("Get_PrtName_Res"));
  EXPECT_EQ(settings.ZHeadCloseListFile, QStringLiteral("PrinterList_ZHeadClose.txt"));
  program::PageReadFlags& flags = Made<program::PageReadFlags>();
  // Values other than zero give Reset something to clear: the sum drops from 7 to 0.
  flags.CommonReadFlag = 3;
  flags.DplReadFlag = 4;
  flags.Reset();
  EXPECT_EQ(flags.CommonReadFlag + flags.DplReadFlag, 0);
}

TEST_F(ProgramLayerFixture, CreateKeepsTheObjectsMadeAndFreeClearsThem) {
  program::FreeProgramLayerObjects();  // nothing to free yet
  program::CreateProgramLayerObjects();
  const program::SettingsStore* settings = core::Context().Find<program::SettingsStore>();
  const printer::PrinterDevice* device = core::Context().Find<printer::PrinterDevice>();
  // Stops here on null, because two null pointers would pass the comparisons below without proving
  // that the objects were kept.
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(device, nullptr);
  program::CreateProgramLayerObjects();
  EXPECT_EQ(core::Context().Find<program::SettingsStore>(), settings);
  EXPECT_EQ(core::Context().Find<printer::PrinterDevice>(), device);
  // From here on the two saved pointers are dangling; the checks below look the types up again.
  program::FreeProgramLayerObjects();
  EXPECT_EQ(core::Context().Find<program::SettingsStore>(), nullptr);
  EXPECT_EQ(core::Context().Find<printer::PrinterDevice>(), nullptr);
  EXPECT_EQ(core::Context().Find<program::MessageQueue>(), nullptr);
}

// Shut-down frees the selected model with the others: the next run starts
// without a current model.
TEST_F(ProgramLayerFixture, FreeForgetsTheSelectedModel) {
  // Selected() reads the context without creating the layer first, unlike Settings() and Queue().
  program::CreateProgramLayerObjects();
  Selected().SetPrtName(QStringLiteral("Desk 4"));
  program::FreeProgramLayerObjects();
  EXPECT_EQ(core::Context().Find<catalog::SelectedModel>(), nullptr);
  program::CreateProgramLayerObjects();
  EXPECT_EQ(Selected().GetPrtName(), QString()) << "the next run starts without a model";
}

}  // namespace
