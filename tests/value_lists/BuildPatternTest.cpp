// Every builder follows one pattern: no list, nothing happens; a list is
// replaced whole, never appended to.
#include <gtest/gtest.h>

#include <functional>

#include "ListWorld.h"
#include "program/value_lists/CodePageLists.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/MediaLists.h"
#include "program/value_lists/OptionLists.h"
#include "program/value_lists/SensorLists.h"

namespace {

using namespace valuelists;
using listworld::PrintTo;
using Builder = std::function<void(const ValueListContext&, ValueList*)>;

// One row of the parameter table. The name becomes the suffix of the generated test, and the
// callable has one signature for all builders, whether or not they take a style.
struct BuilderCase {
  const char* name;
  Builder build;
};

// Fits a builder with an extra style argument to the common signature by fixing that argument when
// the table is made. The lambda holds the function pointer and the style by value, so it stays
// valid after this call returns.
Builder WithStyle(void (*fn)(const ValueListContext&, ValueList*, int), int style) {
  return [fn, style](const ValueListContext& ctx, ValueList* list) { fn(ctx, list, style); };
}

class BuildPatternTest : public ::testing::TestWithParam<BuilderCase> {};

// Takes the result of building into an empty list as the reference and compares only against that,
// so the test checks how a list is filled, not which lines belong in it. Each mode gets a world of
// its own, with the mode set before the context is made from it.
TEST_P(BuildPatternTest, MissingListIsLeftAloneAndAnExistingOneReplaced) {
  for (int mode : {1, 2}) {
    listworld::World w;
    w.mode = mode;
    const auto ctx = listworld::Context(w);
    // Nothing is asserted here: the call passes by returning without touching the null pointer.
    GetParam().build(ctx, nullptr);
    ValueList fresh;
    GetParam().build(ctx, &fresh);
    // Two lines no build should keep. A builder that yields three lines would leave five here if
    // it appended, and one that returned early without clearing would leave these two.
    ValueList reused{"stale=old line", "x=y"};
    GetParam().build(ctx, &reused);
    EXPECT_EQ(reused, fresh) << "mode " << mode;
    // The input is now the builder's own output, so appending would show as doubled lines.
    GetParam().build(ctx, &reused);
    EXPECT_EQ(reused, fresh) << "a second build must not append, mode " << mode;
  }
}

// A new builder is covered once it has a row here. GoogleTest needs the names to be unique and
// made of letters, digits or underscores, as the last argument turns them into test names.
INSTANTIATE_TEST_SUITE_P(
    All, BuildPatternTest,
    ::testing::Values(
        BuilderCase{"ZPrintMode", BuildZPrintModeList}, BuilderCase{"Ribbon", BuildRibbonList},
        BuilderCase{"ZHeadClose", BuildZHeadCloseList}, BuilderCase{"ZMediaPowerUp", BuildZMediaPowerUpList},
        BuilderCase{"ReprintAfterError", WithStyle(BuildReprintAfterErrorList, 2)},
        BuilderCase{"RepeatLastLabel", BuildRepeatLastLabelList}, BuilderCase{"LabelSwitch", BuildLabelSwitchList},
        BuilderCase{"PrintMethod", BuildPrintMethodList}, BuilderCase{"Riband", BuildRibandList},
        BuilderCase{"CutterRetreat", BuildCutterRetreatList},
        BuilderCase{"DetectionSwitch", BuildDetectionSwitchList},
        BuilderCase{"MileageSwitch", BuildMileageSwitchList},
        BuilderCase{"PaperSensor", WithStyle(BuildPaperSensorList, 2)},
        BuilderCase{"SensorSelect", WithStyle(BuildSensorSelectList, 1)},
        BuilderCase{"PositioningMode", BuildPositioningModeList}, BuilderCase{"SensorGear", BuildSensorGearList},
        BuilderCase{"ConnectType", BuildConnectTypeList}, BuilderCase{"Rotation", BuildRotationList},
        BuilderCase{"Parity", BuildParityList}, BuilderCase{"StopBits", BuildStopBitsList},
        BuilderCase{"FlowControl", BuildFlowControlList}, BuilderCase{"BtSwitch", BuildBtSwitchList},
        BuilderCase{"BtSimplePairing", BuildBtSimplePairingList}, BuilderCase{"Dhcp", BuildDhcpList},
        BuilderCase{"NetSwitch", BuildNetSwitchList}, BuilderCase{"WifiMode", BuildWifiModeList},
        BuilderCase{"WlanSwitch", BuildWlanSwitchList}, BuilderCase{"WifiDhcp", BuildWifiDhcpList},
        BuilderCase{"WifiEapMode", BuildWifiEapModeList}, BuilderCase{"WifiPwdNeeded", BuildWifiPwdNeededList},
        BuilderCase{"AcrossNet", BuildAcrossNetList}, BuilderCase{"Ppl", BuildPplList},
        BuilderCase{"ProtocolAutoSupport", BuildProtocolAutoSupportList},
        BuilderCase{"DplControlCodes", BuildDplControlCodesList},
        BuilderCase{"DplModuleSwitch", BuildDplModuleSwitchList},
        BuilderCase{"DplModuleStyle", BuildDplModuleStyleList}, BuilderCase{"CharSet", BuildCharSetList},
        BuilderCase{"FileLoadMethod", BuildFileLoadMethodList},
        BuilderCase{"PrintHeadType", BuildPrintHeadTypeList}, BuilderCase{"ScreenType", BuildScreenTypeList},
        BuilderCase{"DisplayLanguage", BuildDisplayLanguageList},
        BuilderCase{"CheckFwWhenRun", BuildCheckFwWhenRunList},
        BuilderCase{"CheckFwWhenSelPrt", BuildCheckFwWhenSelPrtList},
        BuilderCase{"CodePageAlias",
                    [](const ValueListContext& ctx, ValueList* list) {
                      // This builder takes its list by reference, so the null check has to sit in
                      // the lambda; for this row the null call ends here and does not reach the
                      // builder.
                      if (list != nullptr) BuildCodePageAliasList(ctx, *list);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
