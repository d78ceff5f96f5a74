/*
 * Ties each protocol fact to the catalogue names that give it, as a table that ModelProfile fills
 * its ProtocolFacts from and ProfileSources lists.
 */
#include "catalog/ProtocolFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace protocol_fact_rows {

using F = ProtocolFacts;

// A string may hold several names parted by a space, and one name may serve several rows:
// FTNNo_ZdzccdType1 stands behind both lengthsInDots and alternativeStates, so a change to that
// feature can move both. The compiler catches a wrong member but not a misspelt name.
constexpr FactRow<F> kRows[] = {
    {&F::keyGroupA, "KeyProtocolModelsA"},
    {&F::keyGroupB, "KeyProtocolModelsB"},
    {&F::versionDecidesProtocol, "PrinterVersionModels"},
    {&F::binaryProtocol, "BinaryProtocolModels"},
    {&F::customerVersion, "AltVersionModels"},
    {&F::quorraFamily, "QuorraModels"},
    {&F::trayModel, "TrayModels"},
    {&F::resolutionByKey, "KeyResolutionModels"},
    {&F::resolutionShortPoll, "ShortPollResolutionModels"},
    {&F::languageQueryOnChange, "PrinterLanguageQueryModels"},
    {&F::statusBit20, "StatusBit20Models"},
    {&F::alternativeStates, "FTNNo_ZdzccdType1 KeyProtocolModelsA"},
    {&F::lengthsInDots, "FTNNo_ZdzccdType1"},
    {&F::unlocksParameters, "FTNNo_DO_unlock_para__01_IsY"},
    {&F::savesParameterZone, "FTNNo_DO_DO_save_param_zone__01_IsY"},
    {&F::drainsAfterSave, "FTNNo_CleanBufWhenSaveParaFinishStyle__01_IsY"},
    {&F::ethSwitchWord, "FTNNo_eth_Switch_CmdType2"},
    {&F::cutCounter, "FTNNo_CutTimes CutCountModels"},
    {&F::successWithoutRestart, "FTNNo_SetSuccTipType1"},
};

}  // namespace protocol_fact_rows

std::span<const FactRow<ProtocolFacts>> ProtocolFactRows() { return protocol_fact_rows::kRows; }

}  // namespace catalog
