/*
 * Holds page 2's rows in one table, with small functions that decide from the env whether a row
 * goes by key, by text or not at all. The reader walks the table from top to bottom and asks
 * readPath, while the writer walks a separate list of pointers into the same table and asks
 * writePath. That list finds its rows by position, so the table and the index names below it must
 * keep the same order. Where a read and a write function differ, a row may be read one way and
 * written another.
 */
#include "config_pages/MediaRows.h"

#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

using P = MediaPath;
using V = MediaValue;
using S = MediaPageState;
using E = PageEnv;

// None is no failure: the reader has already counted the row's slot and moves on without a report,
// and the writer leaves the row out of the plan.
P KeyIf(bool key) { return key ? P::Key : P::None; }
P TextIf(bool text) { return text ? P::Text : P::None; }

// The same condition picks OffsetLine::NoCommonKey in OffsetLineFor, so these rows and the offsets
// switch to their keys together; a change here alone would split them.
P NoCommonKey(const E& e) { return KeyIf(e.ModeOne() && e.Pages().noCommonPage); }
P QrCode(const E& e) { return KeyIf(e.ModeOne() && e.Media().qrCode); }
// In mode 1 either model group is read by key, and by text only the text group outside mode 1. A
// model with just cutNoRewindByKey therefore has no path outside mode 1.
P CutterRetreatRead(const E& e) {
  if (e.ModeOne() && (e.Media().cutNoRewindByKey || e.Media().cutNoRewindByText)) return P::Key;
  return TextIf(!e.ModeOne() && e.Media().cutNoRewindByText);
}
// Differs from the read path: in mode 1 a model with only cutNoRewindByText is read by key 0x0103
// but written by text. With both facts set, mode 1 writes by key and the other mode by text.
P CutterRetreatWrite(const E& e) {
  if (e.ModeOne() && e.Media().cutNoRewindByKey) return P::Key;
  return TextIf(e.Media().cutNoRewindByText);
}
// The positioning fact is enough in either mode, while positioningByKey counts only in mode 1.
P Positioning(const E& e) { return KeyIf((e.ModeOne() && e.Media().positioningByKey) || e.Media().positioning); }
P Labeller(const E& e) { return TextIf(e.Media().labeller); }
// Needs factory mode but not mode 1; outside factory mode the code is neither read nor written.
P ClientCode(const E& e) { return KeyIf(e.factoryMode && e.Media().clientCode); }
P LearnedCount(const E& e) { return TextIf(e.Media().learnedPaperCount); }
// Uses the client-code model group but not factory mode, so the mileage can be read where the
// client code is not. Its row has no writePath, so it is never sent.
P Mileage(const E& e) { return TextIf(e.Media().clientCode); }
P Page2Text(const E& e) { return TextIf(e.Media().page2Text); }
// The key wins when a model has both facts, and neither branch asks for mode 1.
P Rotation(const E& e) {
  if (e.Media().rotationByKey) return P::Key;
  return TextIf(e.Media().demoStar);
}
P ConnectType(const E& e) { return KeyIf(e.ModeOne() && e.Media().connectType); }
// Both detection depths go by key in either mode, although the same models turn to text for the
// rotation unless rotationByKey is set.
P DemoStarKey(const E& e) { return KeyIf(e.Media().demoStar); }
// The path also decides the reporting: the row has keyFailOnly, so a failed key read is reported
// and a failed text read is not.
P PageWidth(const E& e) {
  if (e.ModeOne() && e.Media().pageWidthByKey) return P::Key;
  return TextIf(e.Media().pageWidthByText);
}
// The path also decides what an emptied edit means to the writer: by text the empty value is sent,
// by key it is refused.
P PreLength(const E& e) {
  if (e.ModeOne() && e.Media().preLengthByKey) return P::Key;
  return TextIf(e.Media().preLengthByText);
}
P HeatTime(const E& e) { return KeyIf(e.ModeOne() && e.Media().heatTime); }
// Serves the sensor gear and the learning threshold, the last two rows. Both share the heat time's
// slot, as the connect type shares the rotation's, so 27 rows less these 3 give the reader's 24
// slots.
P SensorGear(const E& e) { return TextIf(e.Media().sensorGear); }
// The reader and the writer hand Offset rows to ReadOffset and WriteOffset before asking for a
// path, so None here does not skip them.
P OffsetPath(const E&) { return P::None; }  // decided by the offsets' lines

// clang-format off
const std::vector<MediaRow> kRows{
    {.label = "lblPrintMode", .flag = "chkPrintMode", .key = 0x0139, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .value = V::List, .combo = &S::printMode, .list = &MediaPageEnv::printMethodList, .reports = true},
    {.label = "lblRiband", .flag = "chkRiband", .key = 0x01BC, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .value = V::List, .combo = &S::riband, .list = &MediaPageEnv::ribandList},
    // The ribbon kind's flag also governs the detection switch.
    {.label = "lblDetectionSwitch", .flag = "chkRiband", .key = 0x00F2, .readPath = NoCommonKey, .writePath = NoCommonKey,
     .value = V::List, .combo = &S::detectionSwitch, .list = &MediaPageEnv::detectionSwitchList},
    {.label = "lblQRCodeVersion", .key = 0x01BA, .readPath = QrCode, .writePath = QrCode, .value = V::ItemText,
     .combo = &S::qrCodeVersion},
    {.label = "lblCutterRetreat", .flag = "CheckBox10", .key = 0x0103, .textKey = printer::CmdName_cut_no_rewind,
     .reader = TextReader::GetValText, .readPath = CutterRetreatRead, .writePath = CutterRetreatWrite,
     .value = V::List, .combo = &S::cutterRetreat, .list = &MediaPageEnv::cutterRetreatList, .reports = true},
    {.label = "lblPositioningMode", .key = 0x0120, .readPath = Positioning, .writePath = Positioning,
     .value = V::List, .combo = &S::positioningMode, .list = &MediaPageEnv::positioningModeList},
    {.label = "lblLabelSwitch", .textKey = printer::CmdName_labeller_enable, .reader = TextReader::GetValText,
     .readPath = Labeller, .writePath = Labeller, .value = V::List, .combo = &S::labelSwitch,
     .list = &MediaPageEnv::labelSwitchList},
    {.label = "lblCustomerCode", .key = 0x01B5, .size = 32, .readPath = ClientCode, .writePath = ClientCode,
     .value = V::ClientCode, .combo = &S::clientCode, .list = &MediaPageEnv::clientCodeList, .reports = true},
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
     .writePath = Page2Text, .value = V::List, .combo = &S::repeatLastLabel, .list = &MediaPageEnv::repeatLastLabelList,
     .reports = true, .failsPage = true},
    {.label = "lblRotation", .key = 0x013A, .textKey = printer::CmdName_direction, .readPath = Rotation,
     .writePath = Rotation, .value = V::List, .combo = &S::rotation, .list = &MediaPageEnv::rotationList},
    {.label = "lblConnectType", .key = 0x0072, .readPath = ConnectType, .writePath = ConnectType, .value = V::List,
     .combo = &S::connectType, .list = &MediaPageEnv::connectTypeList, .sharesSlot = true},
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
     .list = &MediaPageEnv::sensorGearList, .sharesSlot = true},
    {.label = "lbl_learn_threshold_level", .textKey = printer::CmdName_learn_threshold_level,
     .reader = TextReader::GetValText, .readPath = SensorGear, .writePath = SensorGear, .value = V::Threshold,
     .combo = &S::learnThreshold, .sharesSlot = true},
};
// clang-format on

enum RowIndex {
  // Each name is its row's position in kRows, from kPrintMode at 0 to kThreshold at 26. A row
  // added to or moved in the table needs the same change here; nothing checks it, and a mismatch
  // would make the writer send other rows than the order names.
  kPrintMode, kRiband, kDetection, kQrVersion, kCutterRetreat, kPositioning, kLabeller, kClientCode, kDensity,
  kDetectNumber, kMileage, kPaperHeight, kBuzzer, kRepeatLast, kRotation, kConnectType, kQrYOffset, kBlackMark,
  kLabelDepth, kHorizontal, kVertical, kPageWidth, kPreMark, kPrePaper, kHeatTime, kSensorGear, kThreshold,
};

}  // namespace

// The table is filled during static initialization, so another file's static initializer must not
// rely on it.
const std::vector<MediaRow>& MediaRows() { return kRows; }

// The pointers refer into kRows, which is const and never grows, so they stay valid while the
// program runs.
const std::vector<const MediaRow*>& MediaWriteOrder() {
  // Built on the first call and kept; the language makes that first initialization safe when
  // threads meet in it.
  static const std::vector<const MediaRow*> order = [] {
    std::vector<const MediaRow*> rows;
    // Holds 25 of the 27 rows: the mileage and the paper height are left out, as they have no
    // writePath. The order is not the table's: the learned paper count comes fourth instead of
    // tenth, and the two offsets go before the QR code's offset and the detection depths. A new
    // writable row has to be added here too, or it is read but never sent.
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
