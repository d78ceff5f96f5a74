/*
 * Holds the table from which FillFacts can work out a model's factory facts, and hands it out as a
 * span.
 */
#include "catalog/FactoryFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace factory_fact_rows {

using F = FactoryFacts;

// Names in one string are alternatives, and a list may serve several rows: a model in
// SwappedNameModels gets both printerNameAsModelKey and modelNameAsPrinterKey. Two rows for one
// fact would not add up, as the later result overwrites the earlier.
constexpr FactRow<F> kRows[] = {
    {&F::printerNameRow, "FTNNo_PrtModel_0"},
    {&F::printerNameUnreadable, "FTNNo_PrtModelB_0_SupportStyle__01_IsN"},
    {&F::printerNameAsModelKey, "SwappedNameModels PrinterRowModelKeyModels"},
    {&F::printerNameKey, "PrinterNameKeyModels"},
    {&F::modelNameAsPrinterKey, "SwappedNameModels ModelRowPrinterKeyModels"},
    {&F::headMaker, "HeadFactoryModels"},
    {&F::screenName, "ScreenNameModelsA"},
    {&F::screenNameByKey, "ScreenNameModelsB"},
    {&F::headModel, "HeadModelModels"},
    {&F::assetDevice, "AssetDeviceModels"},
    {&F::screenType, "ScreenTypeModels"},
    {&F::noEthSelfTest, "FTNNo_SW_Eth_SupportStyle__01_IsN"},
    {&F::noComSelfTest, "FTNNo_SW_Com_SupportStyle__01_IsN"},
    {&F::ethSwitchName, "EthSwitchNameModels"},
    {&F::selfTestSecondItem, "FTNNo_ZHeadClose"},
};

}  // namespace factory_fact_rows

// The table has static storage, so the span stays valid after the return.
std::span<const FactRow<FactoryFacts>> FactoryFactRows() { return factory_fact_rows::kRows; }

}  // namespace catalog
