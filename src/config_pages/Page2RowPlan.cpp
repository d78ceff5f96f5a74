/*
 * Works out which rows page 2 shows for a model and where each control ends up. The Builder hands
 * out rising slot numbers while PlaceBasicRows and then PlaceGroupRows test the model's facts; a
 * row placed again simply gets a further slot. PlaceControls then walks the placements in order
 * and lets a later one override the place of a control already seen. The order of the rules is
 * therefore part of the result: swapping two of them moves rows on the page.
 */
#include "config_pages/Page2RowPlan.h"

#include <array>
#include <map>

namespace config {

namespace {

constexpr int kRowHeight = 25;
constexpr int kFirstTop = 10;
// Left edges by a control's position in its row, so a row in the table can hold at most five
// controls.
constexpr std::array<int, 5> kLefts = {0, 18, 222, 331, 430};
constexpr int kQrVersions = 15;
constexpr int kThresholdLevels = 4;
constexpr int kPositioningTipWidth = 10;

// The rows' controls; the second form of the vertical offset carries the paper
// height's flag box.
const std::map<Page2Row, QStringList>& RowTable() {
  // Every Page2Row needs an entry, because the lookup uses at(), which throws for a missing one.
  // Some names stand in two rows on purpose: CheckBox14 serves VerticalOffset2 and PaperHeight,
  // and tipsPrePaperHeight serves PrePaperHeight and PaperHeight. When both rows are placed, the
  // later one gets the control.
  static const std::map<Page2Row, QStringList> table = {
      {Page2Row::PrintMode, {"chkPrintMode", "lblPrintMode", "cmbPrintMode"}},
      {Page2Row::Ribbon, {"chkRiband", "lblRiband", "cmbRiband"}},
      {Page2Row::Density, {"CheckBox1", "lbl2Density", "txtl2Density", "Label24"}},
      {Page2Row::BuzzerVolume, {"CheckBox2", "lbl2BuzzerVolume", "txt2BuzzerVolume", "Label28"}},
      {Page2Row::HorizontalOffset, {"CheckBox3", "lbl2HorizontalOffset", "txt2HorizontalOffset", "Label30"}},
      {Page2Row::VerticalOffset, {"CheckBox4", "lbl2VerticalOffset", "txt2VerticalOffset", "Label32"}},
      {Page2Row::VerticalOffset2, {"CheckBox14", "lbl2VerticalOffset", "txt2VerticalOffset", "Label32"}},
      {Page2Row::DetectionSwitch, {"CheckBox6", "lblDetectionSwitch", "cmbDetectionSwitch"}},
      {Page2Row::PrintHeight, {"CheckBox11", "lbl2PrintHeight", "txt2PrintHeight", "Label27", "page2BtnHeight"}},
      {Page2Row::RfidMileage, {"chkRFIDMilleage", "lblRFIDMilleage", "txtRFIDMilleage"}},
      {Page2Row::CustomerCode, {"chkCustomerCode", "lblCustomerCode", "cmbCustomerCode"}},
      {Page2Row::Rotation, {"CheckBox19", "lblRotation", "cmbRotation"}},
      {Page2Row::PageWidth, {"CheckBox5", "lbl2PageWidth", "txt2PageWidth", "Label17"}},
      {Page2Row::PreGapHeight, {"CheckBox28", "lbl2PreGapHeight", "txt2PreGapHeight", "Label50", "tipsPreGapHeight"}},
      {Page2Row::PrePaperHeight,
       {"CheckBox29", "lbl2PrePaperHeight", "txt2PrePaperHeight", "Label56", "tipsPrePaperHeight"}},
      {Page2Row::PaperHeight, {"CheckBox14", "lbl2PaperHeight", "txt2PaperHeight", "Label34", "tipsPrePaperHeight"}},
      {Page2Row::RepeatLastLabel, {"CheckBox15", "lblRepeatLastLabel", "cmblRepeatLastLabel"}},
      {Page2Row::CutterRetreat, {"CheckBox10", "lblCutterRetreat", "cmbCutterRetreat"}},
      {Page2Row::HeatTime, {"CheckBox13", "lbl2HeatTime", "txt2HeatTime", "Label31"}},
      {Page2Row::ConnectType, {"CheckBox20", "lblConnectType", "cmbConnectType"}},
      {Page2Row::QrCodeYOffset, {"CheckBox21", "lblQRCodeYOffset", "txtQRCodeYOffset", "Label52"}},
      {Page2Row::BlackMarkDepth,
       {"CheckBox24", "lblBlackMarkDetectDepth", "txtBlackMarkDetectDepth", "lblBlackMarkDetectDepthLimit"}},
      {Page2Row::LabelDepth, {"CheckBox25", "lblLabelDetectDepth", "txtLabelDetectDepth", "lblLabelDetectDepthLimit"}},
      {Page2Row::QrCodeVersion, {"CheckBox22", "lblQRCodeVersion", "cmbQRCodeVersion"}},
      {Page2Row::SensorGear, {"CheckBox26", "lbl_sensor_gear", "cmb_sensor_gear"}},
      {Page2Row::LearnThreshold, {"CheckBox27", "lbl_learn_threshold_level", "cmb_learn_threshold_level"}},
      {Page2Row::LabelSwitch, {"CheckBox17", "lblLabelSwitch", "cmbLabelSwitch"}},
      {Page2Row::PositioningMode, {"CheckBox23", "lblPositioningMode", "cmbPositioningMode", "tipPositioningMode"}},
  };
  return table;
}

// Collects the plan while the rules run. It keeps only a reference to the facts, which must
// outlive it, and their profile must not be null.
class Builder {
 public:
  explicit Builder(const Page2Facts& facts) : facts_(facts) {}
  const catalog::MediaFacts& Media() const { return facts_.profile->Media(); }
  bool NoCommonPage() const { return facts_.profile->Pages().noCommonPage; }
  bool ModeOne() const { return facts_.protocolMode == 1; }
  void Place(std::initializer_list<Page2Row> rows) {
    // The first row gets slot 0, and slotCount ends one past the last slot, counting slots that a
    // repeated row has left empty.
    for (Page2Row row : rows) plan_.placements.push_back({row, plan_.slotCount++});
  }
  Page2Plan& Plan() { return plan_; }
  const Page2Facts& Facts() const { return facts_; }

 private:
  const Page2Facts& facts_;
  Page2Plan plan_;
};

using R = Page2Row;

// Rules 1 to 8 of the build: the compact models' basics, the column/row
// offsets, rotation, widths and pre-printed lengths.
void PlaceBasicRows(Builder& b) {
  const catalog::MediaFacts& m = b.Media();
  if (b.NoCommonPage()) {
    b.Place({R::PrintMode, R::Ribbon, R::Density, R::BuzzerVolume, R::HorizontalOffset, R::VerticalOffset});
    // A model with printHeight gets this row even without the Wi-Fi switch, so PrintHeight below
    // always follows a DetectionSwitch row.
    if (b.Facts().wlanSwitch || m.printHeight) b.Place({R::DetectionSwitch});
    if (m.printHeight) b.Place({R::PrintHeight});
    if (m.clientCode) b.Place({R::RfidMileage});
    if (m.clientCode && b.Facts().factoryMode) b.Place({R::CustomerCode});
  }
  // After the compact rows this moves the offsets. With only the six basic rows placed before,
  // they go from slots 4 and 5 to 6 and 7, Rotation takes 8, and slots 4 and 5 stay empty.
  if (m.demoStar) {
    b.Plan().horizontalCaptionKey = QStringLiteral("lblDColumnOffse");
    b.Plan().verticalCaptionKey = QStringLiteral("lblDRowOffset");
    b.Place({R::HorizontalOffset, R::VerticalOffset, R::Rotation});
  }
  if (m.rotationByKey) b.Place({R::Rotation});
  if (m.pageWidthByText || m.pageWidthRow) b.Place({R::PageWidth});
  if (b.ModeOne() && m.pageWidthByKey) b.Place({R::PageWidth});
  if ((b.ModeOne() && m.preLengthByKey) || m.preLengthByText) b.Place({R::PreGapHeight});
  if ((b.ModeOne() && m.preLengthByKey) || m.preLengthByText) b.Place({R::PrePaperHeight});
  // Runs after the demoStar rule, so its caption keys replace those set there when a model has
  // both facts.
  if (m.page2Text) {
    b.Plan().horizontalCaptionKey = QStringLiteral("lblHorizontalOffset");
    b.Plan().verticalCaptionKey = QStringLiteral("lblVerticalOffset");
    b.Place({R::PaperHeight, R::HorizontalOffset, R::VerticalOffset2, R::RepeatLastLabel});
  }
}

// Rules 9 to 27: offsets by group, cutter retreat, the key-protocol extras.
void PlaceGroupRows(Builder& b) {
  const catalog::MediaFacts& m = b.Media();
  // The offset rules are not exclusive: for a model that meets several, the offsets end at the
  // slots of the last one that applies. VerticalOffset and VerticalOffset2 differ only in their
  // hidden flag box, so they share the visible controls.
  if (m.offsetDots) b.Place({R::HorizontalOffset});
  if (m.offsetDots) b.Place({R::VerticalOffset2});
  if (m.offsetRaw) b.Place({R::HorizontalOffset});
  if (m.offsetRaw) b.Place({R::VerticalOffset2});
  // The two key offsets are tested apart, so a model may show just one of them.
  if (b.ModeOne() && m.offsetKeyH) b.Place({R::HorizontalOffset});
  if (b.ModeOne() && m.offsetKeyV) b.Place({R::VerticalOffset});
  if (m.columnOffset) b.Place({R::HorizontalOffset, R::VerticalOffset});
  if ((b.ModeOne() && m.cutNoRewindByKey) || m.cutNoRewindByText) b.Place({R::CutterRetreat});
  if (b.ModeOne() && m.heatTime) b.Place({R::HeatTime});
  if (b.ModeOne() && m.connectType) b.Place({R::ConnectType});
  if (b.ModeOne() && m.qrCode) b.Place({R::QrCodeYOffset});
  if (m.demoStar) b.Place({R::BlackMarkDepth});
  if (m.demoStar) b.Place({R::LabelDepth});
  // The flag tells the user of the plan to fill the combo, so it is set together with the row.
  if (b.ModeOne() && m.qrCode) {
    b.Plan().qrCodeVersions = true;
    b.Place({R::QrCodeVersion});
  }
  if (m.sensorGear) {
    b.Place({R::SensorGear});
  }
  if (m.sensorGear) {
    b.Plan().thresholdLevels = true;
    b.Place({R::LearnThreshold});
  }
  if (m.labeller) b.Place({R::LabelSwitch});
  // In mode 2 this places again the row that the cutter rule above already placed for
  // cutNoRewindByText. If that row had slot 0 and the sensor rows took 1 and 2, it ends at slot 3
  // and slot 0 stays empty.
  if (b.Facts().protocolMode == 2 && m.cutNoRewindByText) b.Place({R::CutterRetreat});
  if ((b.ModeOne() && m.positioningByKey) || m.positioning) {
    b.Place({R::PositioningMode});
    b.Plan().positioningTipWidth = kPositioningTipWidth;
  }
}

// Counts from zero: Numbers(4) gives "0", "1", "2", "3".
QStringList Numbers(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << QString::number(i);
  return items;
}

}  // namespace

QStringList Page2RowControls(Page2Row row) { return RowTable().at(row); }

Page2Plan PlanPage2Rows(const Page2Facts& facts) {
  Builder b(facts);
  PlaceBasicRows(b);
  PlaceGroupRows(b);
  return b.Plan();
}

// The position must be 0 to 4, as the array access does not check it.
int Page2ControlPlace::Left() const { return kLefts[static_cast<std::size_t>(position)]; }
// Slot 0 starts at 10 pixels, slot 3 at 3 * 25 + 10 = 85.
int Page2ControlPlace::Top() const { return slot * kRowHeight + kFirstTop; }

std::vector<Page2ControlPlace> PlaceControls(const Page2Plan& plan) {
  std::vector<Page2ControlPlace> places;
  // Maps a control's name to its element in places, so a repeated name is found without a search
  // through the list.
  std::map<QString, std::size_t> index;
  for (const Page2Placement& p : plan.placements) {
    const QStringList controls = Page2RowControls(p.row);
    for (int position = 0; position < controls.size(); ++position) {
      const QString& name = controls[position];
      // An empty name still uses up its position, so the controls after it keep their columns.
      if (name.isEmpty()) continue;
      const Page2ControlPlace place{name, p.slot, position};
      // Overwrites the element where it stands: the list keeps the order of first appearance, but
      // slot and position come from the last row.
      if (auto it = index.find(name); it != index.end()) places[it->second] = place;
      else {
        // Must come before push_back, while size() is still the index of the new element.
        index[name] = places.size();
        places.push_back(place);
      }
    }
  }
  return places;
}

QStringList QrCodeVersionItems() { return Numbers(kQrVersions); }
QStringList LearnThresholdItems() { return Numbers(kThresholdLevels); }

}  // namespace config
