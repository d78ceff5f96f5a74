/*
 * Ties each tool, menu, about-panel and test-panel fact to the catalogue names that give it, for
 * ModelProfile to fill its ToolFacts from and ProfileSources to list.
 */
#include "catalog/ToolFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace tool_fact_rows {

using F = ToolFacts;

// Rows do not weigh facts against each other: labelStudyShown and labelStudyHidden come from
// separate features, so both or neither may be true, and the code that reads them must decide
// which wins. The same goes for moreButton and noMoreButton. A name may also reach beyond this
// table: PrinterVersionModels feeds autoLearnWithoutPaper here and versionDecidesProtocol among
// the protocol facts, so adding a model to that list touches both.
constexpr FactRow<F> kRows[] = {
    {&F::noRtc, "FTNNo_HLCD NoRtcModels"},
    {&F::clockInUtc, "FTNNo_Rtc_SetIsY"},
    {&F::screenFiles, "FTNNo_IsScreenFile"},
    {&F::screenPictureOnly, "ScreenPictureOnlyModels"},
    {&F::screenRfidByKey, "ScreenRfidModels"},
    {&F::screenPicture2, "ScreenPicture2Models"},
    {&F::noFontsButton, "NoFontsButtonModels"},
    {&F::noCommandTestButton, "NoCommandTestButtonModels"},
    {&F::noTestButton, "NoTestButtonModels"},
    {&F::fontLibrary, "FTNNo_DownloadFontLib_0"},
    {&F::fontLibraryFactoryOnly, "FontLibFactoryModels"},
    {&F::csvDownloadByKey, "CsvDownloadKeyModels"},
    {&F::csvDownload, "CsvDownloadModels"},
    {&F::pdfDownload, "PdfDownloadModels"},
    {&F::envVarDownload, "FTNNo_DownloadEnvVar_0"},
    {&F::moreButton, "FTNNo_btnMore_0"},
    {&F::noMoreButtonFactory, "NoMoreButtonFactoryModels"},
    {&F::noMoreButton, "NoMoreButtonModels"},
    {&F::paperRollKeys, "FTNNo_mitemDownPaperRollKey"},
    {&F::fontMemoryEOnly, "FTNNo_DownloadFonts_0_RE1"},
    {&F::doubleByteCharSet, "FTNNo_DownloadFonts_0_PrtTestTxtCi1"},
    {&F::advancedSettings, "FTNNo_AdvancedSettings_0"},
    {&F::otaFirmware, "FTNNo_DownloadDFU_Ota"},
    {&F::noFirmwareCheck, "NoFirmwareCheckModels"},
    {&F::templateButtons, "TemplateEnableModels"},
    {&F::templatePrint, "TemplatePrintModels"},
    {&F::altIcon, "AltIconModels"},
    {&F::logoReset, "LogoResetModels"},
    {&F::aboutGroupTop, "AboutGroupTopModels"},
    {&F::aboutLargeFont, "AboutLargeFontModels"},
    {&F::aboutContact, "AboutContactModels"},
    {&F::noAdvancedCalibration, "NoAdvCalibModels"},
    {&F::lhFilter, "LhFilterModels"},
    {&F::cutTest, "FTNNo_CutTest"},
    {&F::buzzerTest, "FTNNo_BuzzerTest"},
    {&F::noTestPage, "FTNNo_N_PrintTestPage"},
    {&F::displayLanguageButton, "FTNNo_btnDisplayLang"},
    {&F::rfidDownload, "RfidDownloadModels"},
    {&F::badDots, "BadDotModels"},
    {&F::configDump, "ConfigDumpModels"},
    {&F::offsetTable19, "OffsetTable19Models"},
    {&F::offsetTable20, "OffsetTable20Models"},
    {&F::offsetTableFenza, "OffsetTableFenzaModels"},
    {&F::offsetTable50, "OffsetTable50Models"},
    {&F::autoLearnWithPaper, "FTNNo_HavePaperAutoLearn_SupportStyle__01_IsY"},
    {&F::autoLearnWithoutPaper, "NoPaperLearnModels PrinterVersionModels"},
    {&F::labelStudyShown, "FTNNo_Y_LabelStudy"},
    {&F::labelStudyHidden, "FTNNo_N_LabelStudy"},
    {&F::blackStudyShown, "FTNNo_Y_BlackStudy"},
    {&F::blackStudyHidden, "FTNNo_N_BlackStudy"},
    {&F::offsetTip50, "OffsetTip50Models"},
    {&F::offsetTip15A, "OffsetTip15ModelsA"},
    {&F::offsetDot, "OffsetDotModels"},
    {&F::offsetTip15B, "OffsetTip15ModelsB"},
    {&F::offset80Dot, "Offset80DotModels"},
};

}  // namespace tool_fact_rows

// The span only points at kRows, which has static storage, so it stays valid for the whole run. A
// new field in ToolFacts needs a row in that table, or it keeps its default of false for every
// model.
std::span<const FactRow<ToolFacts>> ToolFactRows() { return tool_fact_rows::kRows; }

}  // namespace catalog
