/*
 * Maps the flags of MediaFacts to the feature keys and model lists behind them. The rows are
 * constants that callers reach through MediaFactRows; a new fact needs both a member in the struct
 * and a row here, since a member without a row gets nothing from this table and keeps its default
 * of false.
 */
#include "catalog/MediaFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace media_fact_rows {

using F = MediaFacts;

// ZModeRecycleModels stands behind both zMode5 and zModeRecycle, so a model added to that list
// bears on two facts, while ZMode5ModelsA and ZMode5ModelsB bear on zMode5 only. paperSensorsType3
// likewise names KeyProtocolModelsA beside its key, unlike types 1 and 2.
constexpr FactRow<F> kRows[] = {
    {&F::page2Text, "Page2TextModels"},
    {&F::printHeight, "PrintHeightModels"},
    {&F::clientCode, "ClientCodeModels"},
    {&F::demoStar, "DemoStarModels"},
    {&F::rotationByKey, "RotationKeyModels"},
    {&F::pageWidthByText, "PrintWidthTextModels"},
    {&F::pageWidthByKey, "PrintWidthKeyModels"},
    {&F::pageWidthRow, "PageWidthRowModels"},
    {&F::preLengthByKey, "PreLengthKeyModels"},
    {&F::preLengthByText, "PreLengthTextModels"},
    {&F::offsetDots, "OffsetDotsModels"},
    {&F::offsetRaw, "OffsetRawModels"},
    {&F::offsetKeyH, "OffsetKeyModelsH"},
    {&F::offsetKeyV, "OffsetKeyModelsV"},
    {&F::columnOffset, "ColumnOffsetModels"},
    {&F::cutNoRewindByKey, "CutNoRewindKeyModels"},
    {&F::cutNoRewindByText, "CutNoRewindTextModels"},
    {&F::heatTime, "HeatTimeModels"},
    {&F::connectType, "ConnectTypeModels"},
    {&F::qrCode, "QrCodeModels"},
    {&F::sensorGear, "SensorGearModels"},
    {&F::labeller, "LabellerModels"},
    {&F::positioningByKey, "PositioningKeyModels"},
    {&F::positioning, "PositioningModels"},
    {&F::learnedPaperCount, "LearnedPaperCountModels"},
    {&F::singleMediaMode, "SingleMediaModeModels"},
    {&F::printModesType1, "FTNNo_BlType1"},
    {&F::printModesType2, "FTNNo_BlType2"},
    {&F::printModesType3, "FTNNo_BlType3"},
    {&F::printModesType4, "FTNNo_BlType4"},
    {&F::rollCutterInType1, "FTNNo_BlType__ContainsCutter_Roll"},
    {&F::peelRecycleModes, "PeelRecycleModels"},
    {&F::rollCutterModes, "RollCutterPrintModeModels"},
    {&F::recycleMode, "RecyclePrintModeModels"},
    {&F::zMode5Then10, "ZMode5Then10Models"},
    {&F::zMode10Then5, "ZMode10Then5Models"},
    {&F::zMode5, "ZModeRecycleModels ZMode5ModelsA ZMode5ModelsB"},
    {&F::zModeRecycle, "ZModeRecycleModels"},
    {&F::zModeTearOnly, "ZModeTearOnlyModels"},
    {&F::noCalibrationAction, "FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN"},
    {&F::ribbonOnOnly, "FTNNo_IsRibbon_Cmb1"},
    {&F::paperSensorsType1, "FTNNo_PaperSensor_Cmb1"},
    {&F::paperSensorsType2, "FTNNo_PaperSensor_Cmb2"},
    {&F::paperSensorsType3, "FTNNo_PaperSensor_Cmb3 KeyProtocolModelsA"},
    {&F::sensorSelectType1, "FTNNo_SensorSelect_Type1"},
    {&F::rotationQuarterTurns, "RotationQuarterTurnModels"},
    {&F::rotationLetterCodes, "RotationLetterCodeModels"},
};

}  // namespace media_fact_rows

// The view covers the whole table and needs no release; the elements are const, so callers can't
// alter a row.
std::span<const FactRow<MediaFacts>> MediaFactRows() { return media_fact_rows::kRows; }

}  // namespace catalog
