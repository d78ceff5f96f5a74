#include "config_pages/MediaRows.h"

#include "config_pages/ConfigLists.h"
#include "config_pages/PageRegistry.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

using P = MediaPath;
using V = MediaValue;
using S = MediaPageState;
using E = MediaPageEnv;

P KeyIf(bool key) { return key ? P::Key : P::None; }
bool NoCommon() { return ModelIn("NoCommonPageModels"); }

P NoCommonKey() { return KeyIf(ModeOne() && NoCommon()); }
P QrCode() { return KeyIf(ModeOne() && ModelIn("QrCodeModels")); }
P CutterRetreatRead() {
  if (ModeOne() && (ModelIn("CutNoRewindKeyModels") || ModelIn("CutNoRewindTextModels"))) return P::Key;
  return !ModeOne() && ModelIn("CutNoRewindTextModels") ? P::Text : P::None;
}
P CutterRetreatWrite() {
  if (ModeOne() && ModelIn("CutNoRewindKeyModels")) return P::Key;
  return ModelIn("CutNoRewindTextModels") ? P::Text : P::None;
}
P Positioning() { return KeyIf((ModeOne() && ModelIn("PositioningKeyModels")) || ModelIn("PositioningModels")); }
P Labeller() { return ModelIn("LabellerModels") ? P::Text : P::None; }
P ClientCode() { return KeyIf(FactoryModeOn() && ModelIn("ClientCodeModels")); }
P LearnedCount() { return ModelIn("LearnedPaperCountModels") ? P::Text : P::None; }
P Mileage() { return ModelIn("ClientCodeModels") ? P::Text : P::None; }
P Page2Text() { return ModelIn("Page2TextModels") ? P::Text : P::None; }
P Rotation() {
  if (ModelIn("RotationKeyModels")) return P::Key;
  return ModelIn("DemoStarModels") ? P::Text : P::None;
}
P ConnectType() { return KeyIf(ModeOne() && ModelIn("ConnectTypeModels")); }
P DemoStarKey() { return KeyIf(ModelIn("DemoStarModels")); }
P PageWidth() {
  if (ModeOne() && ModelIn("PrintWidthKeyModels")) return P::Key;
  return ModelIn("PrintWidthTextModels") ? P::Text : P::None;
}
P PreLength() {
  if (ModeOne() && ModelIn("PreLengthKeyModels")) return P::Key;
  return ModelIn("PreLengthTextModels") ? P::Text : P::None;
}
P HeatTime() { return KeyIf(ModeOne() && ModelIn("HeatTimeModels")); }
P SensorGear() { return ModelIn("SensorGearModels") ? P::Text : P::None; }
P OffsetPath() { return P::None; }  // decided by the offsets' lines

// clang-format off
const std::vector<MediaRow> kRows{
    {.label = "lblPrintMode", .flag = "chkPrintMode", .key = 0x0139, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .value = V::List, .combo = &S::printMode, .list = &E::printMethodList, .reports = true},
    {.label = "lblRiband", .flag = "chkRiband", .key = 0x01BC, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .value = V::List, .combo = &S::riband, .list = &E::ribandList},
    // The ribbon kind's flag also governs the detection switch.
    {.label = "lblDetectionSwitch", .flag = "chkRiband", .key = 0x00F2, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .value = V::List, .combo = &S::detectionSwitch, .list = &E::detectionSwitchList},
    {.label = "lblQRCodeVersion", .key = 0x01BA, .readPath = QrCode, .writePath = QrCode, .value = V::ItemText,
     .combo = &S::qrCodeVersion},
    {.label = "lblCutterRetreat", .flag = "CheckBox10", .key = 0x0103, .textKey = printer::CmdName_cut_no_rewind,
     .reader = TextReader::GetValText, .readPath = CutterRetreatRead, .writePath = CutterRetreatWrite,
     .value = V::List, .combo = &S::cutterRetreat, .list = &E::cutterRetreatList, .reports = true},
    {.label = "lblPositioningMode", .key = 0x0120, .readPath = Positioning, .writePath = Positioning,
     .value = V::List, .combo = &S::positioningMode, .list = &E::positioningModeList},
    {.label = "lblLabelSwitch", .textKey = printer::CmdName_labeller_enable, .reader = TextReader::GetValText,
     .readPath = Labeller, .writePath = Labeller, .value = V::List, .combo = &S::labelSwitch,
     .list = &E::labelSwitchList},
    {.label = "lblCustomerCode", .key = 0x01B5, .size = 32, .readPath = ClientCode, .writePath = ClientCode,
     .value = V::ClientCode, .combo = &S::clientCode, .list = &E::clientCodeList, .reports = true},
    {.label = "lbl2Density", .flag = "CheckBox1", .key = 0x00CB, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .edit = &S::density},
    {.label = "lblDetectNumber", .flag = "CheckBox12", .textKey = printer::CmdName_learned_paper_cnt,
     .readPath = LearnedCount, .writePath = LearnedCount, .edit = &S::detectNumber, .reports = true,
     .failsPage = true},
    {.label = "lblRFIDMilleage", .textKey = printer::CmdName_mileage_surplus, .readPath = Mileage, .value = V::Text,
     .edit = &S::mileage, .reports = true, .failsPage = true},
    {.label = "lbl2PaperHeight", .textKey = printer::CmdName_paper_height, .readPath = Page2Text,
     .value = V::Length, .edit = &S::paperHeight, .reports = true, .failsPage = true},
    {.label = "lbl2BuzzerVolume", .flag = "CheckBox2", .key = 0x0194, .readPath = NoCommonKey,
     .writePath = NoCommonKey, .edit = &S::buzzerVolume, .reports = true, .failsPage = true},
    {.label = "lblRepeatLastLabel", .textKey = printer::CmdName_print_last_label2, .readPath = Page2Text,
     .writePath = Page2Text, .value = V::List, .combo = &S::repeatLastLabel, .list = &E::repeatLastLabelList,
     .reports = true, .failsPage = true},
    {.label = "lblRotation", .key = 0x013A, .textKey = printer::CmdName_direction, .readPath = Rotation,
     .writePath = Rotation, .value = V::List, .combo = &S::rotation, .list = &E::rotationList},
    {.label = "lblConnectType", .key = 0x0072, .readPath = ConnectType, .writePath = ConnectType, .value = V::List,
     .combo = &S::connectType, .list = &E::connectTypeList, .sharesSlot = true},
    {.label = "lblQRCodeYOffset", .key = 0x0151, .size = 2, .isSigned = true, .readPath = QrCode, .writePath = QrCode,
     .edit = &S::qrCodeYOffset},
    {.label = "lblBlackMarkDetectDepth", .key = 0x010C, .size = 2, .isSigned = true, .readPath = DemoStarKey,
     .writePath = DemoStarKey, .edit = &S::blackMarkDepth},
    {.label = "lblLabelDetectDepth", .key = 0x010B, .size = 2, .isSigned = true, .readPath = DemoStarKey,
     .writePath = DemoStarKey, .edit = &S::labelDepth},
    {.label = "lbl2HorizontalOffset", .flag = "CheckBox3", .readPath = OffsetPath, .writePath = OffsetPath,
     .value = V::Offset, .edit = &S::horizontalOffset},
    {.label = "lbl2VerticalOffset", .flag = "CheckBox4", .readPath = OffsetPath, .writePath = OffsetPath,
     .value = V::Offset, .edit = &S::verticalOffset},
    {.label = "lbl2PageWidth", .flag = "CheckBox5", .key = 0x00CC, .size = 2, .textKey = printer::CmdName_print_width,
     .readPath = PageWidth, .writePath = PageWidth, .value = V::Length, .edit = &S::pageWidth, .reports = true,
     .keyFailOnly = true},
    {.label = "lbl2PreGapHeight", .key = 0x0236, .size = 4, .textKey = printer::CmdName_pl_mark_length,
     .readPath = PreLength, .writePath = PreLength, .value = V::Length, .edit = &S::preMarkLength},
    {.label = "lbl2PrePaperHeight", .key = 0x0237, .size = 4, .textKey = printer::CmdName_pl_paper_length,
     .readPath = PreLength, .writePath = PreLength, .value = V::PrePaper, .edit = &S::prePaperLength},
    // The buzzer volume's flag governs the heat time; the box beside it governs nothing.
    {.label = "lbl2HeatTime", .flag = "CheckBox2", .key = 0x00F0, .readPath = HeatTime, .writePath = HeatTime,
     .edit = &S::heatTime},
    {.label = "lbl_sensor_gear", .textKey = printer::CmdName_sensor_gear, .reader = TextReader::GetValText,
     .readPath = SensorGear, .writePath = SensorGear, .value = V::List, .combo = &S::sensorGear,
     .list = &E::sensorGearList, .sharesSlot = true},
    {.label = "lbl_learn_threshold_level", .textKey = printer::CmdName_learn_threshold_level,
     .reader = TextReader::GetValText, .readPath = SensorGear, .writePath = SensorGear, .value = V::Threshold,
     .combo = &S::learnThreshold, .sharesSlot = true},
};
// clang-format on

enum RowIndex {
  kPrintMode, kRiband, kDetection, kQrVersion, kCutterRetreat, kPositioning, kLabeller, kClientCode, kDensity,
  kDetectNumber, kMileage, kPaperHeight, kBuzzer, kRepeatLast, kRotation, kConnectType, kQrYOffset, kBlackMark,
  kLabelDepth, kHorizontal, kVertical, kPageWidth, kPreMark, kPrePaper, kHeatTime, kSensorGear, kThreshold,
};

}  // namespace

const std::vector<MediaRow>& MediaRows() { return kRows; }

const std::vector<const MediaRow*>& MediaWriteOrder() {
  static const std::vector<const MediaRow*> order = [] {
    std::vector<const MediaRow*> rows;
    for (int i : {kPrintMode, kRiband, kDetection, kDetectNumber, kCutterRetreat, kPositioning, kQrVersion, kLabeller,
                  kClientCode, kDensity, kBuzzer, kRepeatLast, kRotation, kConnectType, kHorizontal, kVertical,
                  kQrYOffset, kBlackMark, kLabelDepth, kPageWidth, kPreMark, kPrePaper, kHeatTime, kSensorGear,
                  kThreshold})
      rows.push_back(&kRows[static_cast<std::size_t>(i)]);
    return rows;
  }();
  return order;
}

}  // namespace config
