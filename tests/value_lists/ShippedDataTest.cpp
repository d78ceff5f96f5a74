// The shipped language files hold every text a list builder reads, for a
// model that has every fact and for one that has none. (That every list and
// feature a builder's facts come from is in the shipped catalogue is the
// profile's own walk, tests/catalog/ModelProfileTest.cpp.)
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "ListWorld.h"
#include "catalog/ModelProfile.h"
#include "program/value_lists/CodePageLists.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/MapValueList.h"
#include "program/value_lists/MediaLists.h"
#include "program/value_lists/OptionLists.h"
#include "program/value_lists/SensorLists.h"
#include "platform/IniFile.h"
#include "support/TestEnv.h"

namespace {

using namespace valuelists;

// Runs every builder and question under one context.
void RunAll(const ValueListContext& ctx) {
  using Build = void (*)(const ValueListContext&, ValueList*);
  static const Build builders[] = {
      BuildZPrintModeList,      BuildRibbonList,        BuildZHeadCloseList,      BuildZMediaPowerUpList,
      BuildRepeatLastLabelList, BuildLabelSwitchList,   BuildPrintMethodList,     BuildRibandList,
      BuildCutterRetreatList,   BuildDetectionSwitchList, BuildMileageSwitchList, BuildPositioningModeList,
      BuildSensorGearList,      BuildConnectTypeList,   BuildRotationList,        BuildParityList,
      BuildStopBitsList,        BuildFlowControlList,   BuildBtSwitchList,        BuildBtSimplePairingList,
      BuildDhcpList,            BuildNetSwitchList,     BuildWifiModeList,        BuildWlanSwitchList,
      BuildWifiDhcpList,        BuildWifiEapModeList,   BuildWifiPwdNeededList,   BuildAcrossNetList,
      BuildPplList,             BuildProtocolAutoSupportList, BuildDplControlCodesList, BuildDplModuleSwitchList,
      BuildDplModuleStyleList,  BuildCharSetList,       BuildFileLoadMethodList,  BuildPrintHeadTypeList,
      BuildScreenTypeList,      BuildDisplayLanguageList, BuildCheckFwWhenRunList, BuildCheckFwWhenSelPrtList};
  ValueList list;
  for (Build build : builders) build(ctx, &list);
  for (int style : {1, 2}) {
    BuildReprintAfterErrorList(ctx, &list, style);
    BuildPaperSensorList(ctx, &list, style);
    BuildSensorSelectList(ctx, &list, style);
  }
  BuildCodePageList(ctx, list);
  QStringList values, captions;
  BuildPrintModeArrays(ctx, values, captions);
  IsBtSwitchSupported(ctx);
  IsEthSwitchSupported(ctx);
  IsWlanSwitchSupported(ctx);
  MapValueWords(ctx, 4);
}

// The captions a list reads from the language file are in every shipped
// language file, so no shipped language shows an empty choice.
TEST(ShippedData, EveryLanguageFileTextOfTheListsIsShipped) {
  QSet<QString> keys;
  for (bool member : {false, true}) {
    for (int mode : {1, 2}) {
      ValueListContext ctx = listworld::Context(listworld::World{});
      ctx.paramProtocolMode = mode;
      ctx.profile = std::make_shared<const catalog::ModelProfile>(catalog::ModelProfile::FromMembership(
          {QStringLiteral("M1"), QStringLiteral("M1"), QStringLiteral("M1")},
          [member](const catalog::FactSource&) { return member; }));
      ctx.fileText = [&keys](const QString& key) {
        keys.insert(key);
        return QString();
      };
      RunAll(ctx);
    }
  }
  EXPECT_TRUE(keys.contains("cmbPaperSensor2"));
  for (const QString& lcid : {QStringLiteral("1033"), QStringLiteral("2052")}) {
    const platform::IniFile file(testenv::SourceResourcesDir() + "UtilityLanguage_" + lcid + ".ini");
    for (const QString& key : keys)
      EXPECT_FALSE(file.ReadString(lcid, key).isEmpty()) << lcid.toStdString() << ": " << key.toStdString();
  }
}

}  // namespace
