/*
 * Ties each on/off fact about a model's files to the text that names its source in the catalogue,
 * and picks the language for image commands from those facts. The table holds no answers itself:
 * it pairs a member of FileFacts with a text, and callers walk the rows through FileFactRows.
 * ImageCommandLanguage works on a FileFacts whose flags are already set; on a default one it
 * answers None, as every flag starts out false.
 */
#include "catalog/FileFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace file_fact_rows {

using F = FileFacts;

// A text holds one name or several parted by a space, either feature keys ("FTNNo_...") or model
// lists. The compiler checks the member but not the text, so a misspelt name still builds.
// fontLibType2 and fontLibType2Feature share a key, but only the first also names
// FontLibType2Models; keep them apart. firmwareFamily has no row because it is a text, not a flag.
constexpr FactRow<F> kRows[] = {
    {&F::imageCmdZpl, "ImageCmdZplModels"},
    {&F::imageCmdDpl, "ImageCmdDplModels"},
    {&F::imageCmdTspl, "ImageCmdTsplModels"},
    {&F::imageCmdTsplByKey, "ImageCmdTsplBinaryModels"},
    {&F::imageCmdEpl, "ImageCmdEplModels"},
    {&F::zplGrfKeepName, "ZplGrfKeepNameModels"},
    {&F::tsplTopDown, "TsplTopDownModels"},
    {&F::fontsByDpl, "FontCmdDplModels"},
    {&F::fontTestTspl, "FontTestTsplModels"},
    {&F::fontTestText1, "FTNNo_DownloadFonts_0_PrtTestTxt1"},
    {&F::fontTestText2, "FTNNo_DownloadFonts_0_PrtTestTxt2"},
    {&F::fontLibType1, "FTNNo_DownloadFontLib_0_Type1"},
    {&F::fontLibType2, "FTNNo_DownloadFontLib_0_Type2 FontLibType2Models"},
    {&F::fontLibType2Feature, "FTNNo_DownloadFontLib_0_Type2"},
    {&F::fontLibFilter1, "FTNNo_DownloadFontLib_0_Filter1"},
    {&F::fontLibFilter2, "FTNNo_DownloadFontLib_0_Filter2"},
    {&F::templateNameKept, "TemplateNameKeepModels"},
    {&F::templateDotZpl, "TemplateDotZplModels"},
    {&F::templateUnderscoreZpl, "TemplateUnderscoreZplModels"},
    {&F::templateNamesPlain, "FTNNo_Tmp_Find_FileNameWithPPLStyle__01_IsN"},
    {&F::templatePplStyleOff, "FTNNo_Tmp_FileNameWithPPLStyle__01_IsN"},
    {&F::noAutoTemplates, "FTNNo_Tmp_AutoTmp_SupportStyle__02_IsN KeyProtocolModelsA"},
    {&F::imageOnlyFiles, "ImageOnlyFileModels"},
    {&F::autoCloseSwitch, "FTNNo_AutoTemp_CloseSwitchType1"},
    {&F::autoGetType1, "FTNNo_AutoTemp_GetType1"},
    {&F::autoSwitch1, "FTNNo_AutoTemp_Switch1"},
    {&F::autoDeleteReply, "FTNNo_AutoTemp_DelRetType1"},
    {&F::autoSwitchClose, "FTNNo_AutoTemp_SwitchCloseType1"},
    {&F::autoSwitchType1, "FTNNo_AutoTemp_SwitchType1"},
    {&F::autoFilter1, "FTNNo_AutoTemp_Filter1"},
    {&F::autoDownloadReplyOk, "FTNNo_AutoTemp_DownRetOk1"},
    {&F::autoFileNameType1, "FTNNo_AutoTemp_FileNType1"},
    {&F::autoDownloadSearch, "FTNNo_AutoTemp_DownOkSearch1"},
    {&F::packetSizeByVersion, "PacketSizeVersionModels"},
    {&F::packetFamilyA, "PacketSizeGroupA"},
    {&F::packetFamilyB, "PacketSizeGroupB"},
    {&F::packetFamilyC, "PacketSizeGroupC"},
    {&F::packetFamilyD, "PacketSizeGroupD"},
    {&F::packetFamilyE, "PacketSizeGroupE"},
    {&F::packetFamilyF, "PacketSizeGroupF"},
    {&F::dfuType1, "FTNNo_DownloadDFUType1 DfuType1Models"},
    {&F::otaFramedFirmware, "OtaFramedFirmwareModels"},
    {&F::firmwareVersionCheck, "FirmwareVersionCheckModels"},
    {&F::firmwareAckRetry, "FirmwareAckRetryModels"},
    {&F::lcdResourcesWait, "FTNNo_Down_LcdResources_Wait01_Type01"},
    {&F::lcdResourcesTip, "FTNNo_LcdScreenRes_DownBeforeTipStyle__01_IsY"},
    {&F::screenLongPause, "ScreenLongPauseModels"},
    {&F::logoDownloadCommand, "LogoDownloadCmdModels"},
    {&F::logoNoUpdate, "LogoNoUpdateModels"},
    {&F::lcdFirmwareNoFinish, "FTNNo_Down_LcdFirmware__AfterStage01FinishCmd__Type01"},
    {&F::lcdResourcesNoFinish, "FTNNo_Down_LcdResources__AfterStage01FinishCmd__Type01"},
};

}  // namespace file_fact_rows

// Needs both the model's flag and the matching language, so a model with several flags set still
// gets one answer. The comparison is case-sensitive: "ZPL" falls through to None.
ImageLanguage FileFacts::ImageCommandLanguage(const QString& ppl, int protocolMode) const {
  if (imageCmdZpl && ppl == u"zpl") return ImageLanguage::Zpl;
  if (imageCmdDpl && ppl == u"dpl") return ImageLanguage::Dpl;
  // imageCmdTsplByKey counts in protocol mode 1 alone. With only that flag set and "tspl" given,
  // mode 1 answers Tspl and mode 0 answers None; imageCmdTspl answers Tspl in any mode.
  if ((imageCmdTspl || (protocolMode == 1 && imageCmdTsplByKey)) && ppl == u"tspl") return ImageLanguage::Tspl;
  if (imageCmdEpl && ppl == u"epl") return ImageLanguage::Epl;
  return ImageLanguage::None;
}

// The span points into static storage, so it stays valid for the whole run and follows the table's
// length when rows are added.
std::span<const FactRow<FileFacts>> FileFactRows() { return file_fact_rows::kRows; }

}  // namespace catalog
