// Every model list and feature key that a builder asks for exists in the
// shipped catalogue, so a misspelt name cannot silently answer "not a member".
#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "ListWorld.h"
#include "catalog/FeatureKeys.h"
#include "catalog/ModelCatalog.h"
#include "models/value_lists/CodePageLists.h"
#include "models/value_lists/CommandLanguageLists.h"
#include "models/value_lists/InterfaceLists.h"
#include "models/value_lists/MapValueList.h"
#include "models/value_lists/MediaLists.h"
#include "models/value_lists/OptionLists.h"
#include "models/value_lists/SensorLists.h"
#include "platform/IniFile.h"
#include "support/TestEnv.h"

namespace {

using namespace valuelists;
using namespace catalog;

struct Asked {
  QSet<QString> lists;
  QSet<QString> features;
};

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

TEST(ShippedData, EveryListAndFeatureAskedForExists) {
  LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  Asked asked;
  // Members of every list and holders of every feature, so no test stops early.
  for (bool member : {false, true}) {
    for (int mode : {0, 1, 2}) {
      for (bool factory : {false, true}) {
        ValueListContext ctx = listworld::Context(listworld::World{});
        ctx.paramProtocolMode = mode;
        ctx.factoryMode = factory;
        ctx.modelList = [&asked, member](const QString& name) {
          asked.lists.insert(name);
          return member ? QStringLiteral(",M1,M1 Display,") : QStringLiteral(",");
        };
        ctx.hasFeature = [&asked, member](const QString& key) {
          asked.features.insert(key);
          return member;
        };
        RunAll(ctx);
      }
    }
  }
  EXPECT_TRUE(asked.lists.contains("PplAltCodeModels"));
  EXPECT_TRUE(asked.features.contains("FTNNo_DplControlCodes_ValueSome__01_custom_IsY"));
  for (const QString& name : asked.lists) EXPECT_TRUE(CatalogHas(name)) << name.toStdString();
  for (const QString& key : asked.features) EXPECT_TRUE(IsFeatureKey(key)) << key.toStdString();
  LoadModelCatalog({});
}

// The captions a list reads from the language file are in every shipped
// language file, so no shipped language shows an empty choice.
TEST(ShippedData, EveryLanguageFileTextOfTheListsIsShipped) {
  QSet<QString> keys;
  for (bool member : {false, true}) {
    for (int mode : {1, 2}) {
      ValueListContext ctx = listworld::Context(listworld::World{});
      ctx.paramProtocolMode = mode;
      ctx.modelList = [member](const QString&) { return member ? QStringLiteral(",M1,") : QStringLiteral(","); };
      ctx.hasFeature = [member](const QString&) { return member; };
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
