#pragma once
// Typed getters over the model catalogue: the fixed model names, the OEM name
// pairs, the tagged names, the feature lists and the print-speed lists. Every
// text is catalogue data; the getters only know which name holds it.
#include <QString>
#include <array>
#include <string_view>

namespace catalog {

// One model name each; nn from 1 to 30 (GetModelName01 ... GetModelName30).
QString GetModelName(int nn);
// The OEM name and the base name of pair nn, 1 to 20.
QString GetOemModelName(int nn);
QString GetBaseModelName(int nn);
// Tagged names 1 to 7 (3 and 4 are the same text).
QString GetTaggedModelName(int n);
// Translator n (1 to 3): mode 0 gives the OEM name, 2 gives Name back, any other
// mode the base name.
void TranslateOemModelName(int n, int mode, const QString& name, QString& result);
// The model that the Kolva feature evaluator is bound to.
QString KolvaModelName();
// The feature list of a key name without its "FTNNo_" prefix ("IsRibbon").
QString GetFtnList(const QString& keyName);
// Models whose configuration page tabOtherA is hidden.
QString GetTabOtherAHiddenModels();

// The print-speed lists in the order the speed choice tests them.
struct SpeedListRow {
  std::string_view getter;
  int dpi;
  int topSpeed;  // 203Split: 8, narrowed to 6 or 5 by the speed choice's own lists
};
inline constexpr std::array<SpeedListRow, 14> kSpeedLists = {{
    {"GetSpeedModels203Max8A", 203, 8},  {"GetSpeedModels203Split", 203, 8}, {"GetSpeedModels203Max6", 203, 6},
    {"GetSpeedModels203Max7", 203, 7},   {"GetSpeedModels203Max8B", 203, 8}, {"GetSpeedModels203Max12", 203, 12},
    {"GetSpeedModels203Max14", 203, 14}, {"GetSpeedModels300Max6A", 300, 6}, {"GetSpeedModels300Max5", 300, 5},
    {"GetSpeedModels300Max6B", 300, 6},  {"GetSpeedModels300Max8", 300, 8},  {"GetSpeedModels300Max10", 300, 10},
    {"GetSpeedModels300Max12", 300, 12}, {"GetSpeedModels600Max6", 600, 6},
}};

// The model lists that the program names directly (beside the feature lists and
// the speed lists). A list asked for by name must be in the catalogue; add its
// name here with its data.
inline constexpr auto kNamedModelLists = std::to_array<std::string_view>({
    "KeyProtocolModelsA",     "KeyProtocolModelsB",     "BinaryProtocolModels",      "PrinterVersionModels",
    "AltVersionModels",       "CutCountModels",         "QuorraModels",              "StatusBit20Models",
    "TrayModels",             "NoAdvCalibModels",       "TemplatePrintModels",       "RfidDownloadModels",
    "BadDotModels",           "ConfigDumpModels",       "LabellerModels",            "LhFilterModels",
    "NoPaperLearnModels",     "SysParaTopModels",       "TemplateEnableModels",      "OffsetTip50Models",
    "OffsetTip15ModelsA",     "OffsetDotModels",        "OffsetTip15ModelsB",        "Offset80DotModels",
    "UsbDialogModels",        "SingleMediaModeModels",  "RecyclePrintModeModels",    "PeelRecycleModels",
    "RollCutterPrintModeModels", "ZMode5Then10Models",  "ZMode10Then5Models",        "ZModeRecycleModels",
    "ZMode5ModelsA",          "ZMode5ModelsB",          "ZModeTearOnlyModels",       "RotationQuarterTurnModels",
    "RotationLetterCodeModels", "FlowControlNoneModels", "BtSwitchFactoryModels",    "BtSwitchUserModels",
    "NetSwitchFactoryModels", "PplAutoDefaultModels",   "PplZplOnlyModels",          "PplFeatureOnlyModels",
    "PplNoFirstAutoModels",   "PplKeyAutoModels",       "PplCpclModels",             "PplNoEplModels",
    "PplTsplModels",          "PplPrefixed3Models",     "PplPrefixed4Models",        "PplAltCodeModels",
    "CodePageIndexModels",    "CodePageNamedModels",    "GetTabOtherAHiddenModels",  "NoParallelPortModels",
    "OwnBaseNameModels",      "DisplayNameIsBaseModel", "PrinterLanguageQueryModels", "AltIconModels",
    "LogoResetModels",        "KeyResolutionModels",    "ShortPollResolutionModels", "AboutLargeFontModels",
    "AboutContactModels",
    "DfuType1Models",         "OtaFramedFirmwareModels", "FirmwareVersionCheckModels", "FirmwareAckRetryModels",
    "FirmwareFamilyModels1", "FirmwareFamilyModels2", "FirmwareFamilyModels3", "FirmwareFamilyModels4",
    "FirmwareFamilyModels5", "FontLibType2Models",
    // The configuration pages' gates, value forms, ranges and speed lines.
    "ReadProgress60Models", "NoCommonPageModels", "Page2Models", "Page2TextModels",
    "NoZplPageModels", "NoDplPageModels", "NoSerialPageModels", "NoSerialWriteModels",
    "Ipv6Models", "SnPageModels", "DpiSkipModels", "NfcRibbonModels",
    "CodePageKeyModels", "CodePageValueModels", "PrintModeGroupModels",
    "CutterKindTextModels", "TearOffDotsModels", "TearOffSkipModels", "MaxLengthTextSkipModels",
    "MileageModels", "KeyProtocolDensity15Models", "AutoDensity30Models", "DensityCaptionModels",
    "Speed203From4Models", "Speed203Split8Models", "Speed203Split6Models", "Speed203Max8SingleModels",
    "Speed203Max6Models2", "Speed203Max10Models", "Speed300Max6Models2", "Speed300Max3Models",
    "Speed600Max8Models", "TearOffNoClampModels", "TearOff400Models", "TearOff60Models",
    "TearOff500Models", "OffsetRange90Models", "OffsetRange15ModelsA", "OffsetRange50Models",
    "OffsetRange15ModelsB", "OffsetRange832Models", "OffsetRange80Models", "BtNameCharCheckModels",
    "CutterTypeModelsA", "CutterTypeModelsB", "CutterTypeModelsC", "SensorSelectByPaperModels",
    "QrCodeModels", "CutNoRewindKeyModels", "CutNoRewindTextModels", "PositioningKeyModels", "PositioningModels",
    "ClientCodeModels", "DemoStarModels", "RotationKeyModels", "ConnectTypeModels", "OffsetKeyModelsH",
    "OffsetKeyModelsV", "OffsetDotsModels", "OffsetRawModels", "ColumnOffsetModels", "PrintWidthKeyModels",
    "PrintWidthTextModels", "PreLengthKeyModels", "PreLengthTextModels", "HeatTimeModels", "SensorGearModels",
    "PrintHeightModels", "LearnedPaperCountModels", "BtMultiConnModels", "BtMacBinaryModelsA", "BtMacBinaryModelsB",
    "BtSwitchEnableModels", "EthIpBinaryModels", "EthMaskGatewayBinaryModels", "EthDnsModels", "EthPortModels",
    "EthStaticCheckModels", "WifiSwitchModels", "WifiAddressBinaryModels", "WifiEapBinaryModels", "WifiEapTextModels",
    "WifiIpForwardModels", "WifiMaskForwardModels", "WifiGatewayForwardModels", "WifiMacTextModels",
    "WifiCheckSwitchModels", "WifiKeyRequireModels", "WifiEapUnlockSaveModels",
    // The main window's per-model control rules.
    "CutTimesByCutModels", "MileageResetModels", "BuzzerVolumeSetModels", "EmulationPrefixModels",
    "BluetoothTabModels", "MileageSwitchModels", "NoSpeedUnitModels", "NoPageButtonsModels",
    "NoReprintRowModels", "NoRtcModels", "RibbonRowModels", "ScreenPictureOnlyModels", "ScreenRfidModels",
    "ScreenPicture2Models", "NoFontsButtonModels", "NoCommandTestButtonModels", "NoTestButtonModels",
    "FontLibFactoryModels", "CsvDownloadKeyModels", "CsvDownloadModels", "PdfDownloadModels",
    "NoMoreButtonFactoryModels", "NoMoreButtonModels", "CodePageNoAccessModels", "WifiSecretKeyModels",
    "WifiSecretModels", "BtSimplePairingModels", "TearOffHintHiddenModels",
    "IntelligentVarModels", "RfidTestModels", "OtherPageHiddenModels", "OtherPageHiddenEntries",
    "CodePageHiddenModels", "NoFirmwareCheckModels", "ImageOnlyFileModels", "PageWidthRowModels",
    "AboutGroupTopModels",
    // The command language and the DPL control codes.
    "PplCommandModels", "PplTsplNameModels", "PplKeyNameModels", "FontIdModels", "DplButtonModels",
    "FileTypePplModels", "DplControlBinaryModels",
    // The test panel's print-offset table buttons, one model each.
    "OffsetTable19Models", "OffsetTable20Models", "OffsetTableFenzaModels", "OffsetTable50Models",
    // Files stored in the printer, and image, font and file downloads.
    "ImageCmdZplModels", "ImageCmdDplModels", "ImageCmdTsplModels", "ImageCmdTsplBinaryModels", "ImageCmdEplModels",
    "ZplGrfKeepNameModels", "FontCmdDplModels", "FontTestTsplModels", "TemplateNameKeepModels",
    "TemplateDotZplModels", "TemplateUnderscoreZplModels", "TsplTopDownModels",
    "PacketSizeVersionModels", "PacketSizeGroupA", "PacketSizeGroupB", "PacketSizeGroupC", "PacketSizeGroupD",
    "PacketSizeGroupE", "PacketSizeGroupF", "LogoDownloadCmdModels", "ScreenLongPauseModels", "LogoNoUpdateModels",
    // The factory identity dialog's rows and text keys.
    "ScreenNameModelsA", "ScreenNameModelsB", "HeadModelModels", "AssetDeviceModels", "ScreenTypeModels",
    "HeadFactoryModels", "SwappedNameModels", "PrinterRowModelKeyModels", "PrinterNameKeyModels",
    "ModelRowPrinterKeyModels", "EthSwitchNameModels",
});

}  // namespace catalog
