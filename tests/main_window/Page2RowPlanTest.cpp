// Page 2's row plan: which rows a model gets, in which slots, and where the
// controls end when rows share a control or a row is placed twice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config_pages/Page2RowPlan.h"
#include "support/ProfileFixture.h"

namespace {

using config::Page2Row;
using R = Page2Row;

// Builds the planner's input from names of model lists, so a case spells out just the lists and
// switches it varies; left alone, the rest is mode 2, no WLAN switch and no factory mode. The
// tests pass the result to PlanPage2Rows, compare the plan's row order through Rows, and hand the
// plan to PlaceControls when slots and pixel positions matter.
config::Page2Facts Facts(std::set<std::string> lists, int mode = 2, bool wlan = false, bool factory = false) {
  config::Page2Facts f;
  f.profile = testprofile::ProfileIn(std::move(lists));
  f.protocolMode = mode;
  f.wlanSwitch = wlan;
  f.factoryMode = factory;
  return f;
}

// Keeps the plan's order and its duplicates, so a row placed twice shows up twice. Slot numbers
// are dropped here; the Page2Places tests check those.
std::vector<Page2Row> Rows(const config::Page2Plan& plan) {
  std::vector<Page2Row> rows;
  for (const config::Page2Placement& p : plan.placements) rows.push_back(p.row);
  return rows;
}

// The pointer leads into the caller's vector, so the vector must be a named local that outlives
// it; calling this on the temporary result of PlaceControls would leave it dangling.
const config::Page2ControlPlace* Find(const std::vector<config::Page2ControlPlace>& places, const char* name) {
  for (const auto& p : places)
    if (p.control == QLatin1String(name)) return &p;
  return nullptr;
}

struct PlanCase {
  // Also becomes the generated test's name, so it must be unique in the table and hold no spaces
  // or punctuation.
  const char* name;
  config::Page2Facts facts;
  std::vector<Page2Row> rows;
};

// Found by GoogleTest through argument lookup; a failing case is then shown by its name instead of
// a dump of its bytes.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class Page2Plan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Page2Plan, PlacesTheModelsRowsInOrder) {
  EXPECT_EQ(Rows(config::PlanPage2Rows(GetParam().facts)), GetParam().rows);
}

// The two KeyGroups cases show the mode at work: in the default mode 2 the eight key lists give no
// row, while in mode 1 the same lists plus CutNoRewindKeyModels give eleven. TextGroups has
// several offset lists at once, and the plan keeps the repeats: HorizontalOffset comes three
// times.
INSTANTIATE_TEST_SUITE_P(
    Cases, Page2Plan,
    ::testing::Values(
        PlanCase{"NoListEmptyPage", Facts({}), {}},
        PlanCase{"CompactModelBasics", Facts({"NoCommonPageModels"}),
                 {R::PrintMode, R::Ribbon, R::Density, R::BuzzerVolume, R::HorizontalOffset, R::VerticalOffset}},
        PlanCase{"CompactModelWithWifiSwitchGetsTheDetectionSwitchOnly", Facts({"NoCommonPageModels"}, 2, true),
                 {R::PrintMode, R::Ribbon, R::Density, R::BuzzerVolume, R::HorizontalOffset, R::VerticalOffset,
                  R::DetectionSwitch}},
        PlanCase{"CompactModelWithPrintHeight", Facts({"NoCommonPageModels", "PrintHeightModels"}),
                 {R::PrintMode, R::Ribbon, R::Density, R::BuzzerVolume, R::HorizontalOffset, R::VerticalOffset,
                  R::DetectionSwitch, R::PrintHeight}},
        PlanCase{"CustomerCodeOutsideFactoryModeNot", Facts({"NoCommonPageModels", "ClientCodeModels"}),
                 {R::PrintMode, R::Ribbon, R::Density, R::BuzzerVolume, R::HorizontalOffset, R::VerticalOffset,
                  R::RfidMileage}},
        PlanCase{"CustomerCodeInFactoryMode", Facts({"NoCommonPageModels", "ClientCodeModels"}, 2, false, true),
                 {R::PrintMode, R::Ribbon, R::Density, R::BuzzerVolume, R::HorizontalOffset, R::VerticalOffset,
                  R::RfidMileage, R::CustomerCode}},
        PlanCase{"DemoStarGroup", Facts({"DemoStarModels"}),
                 {R::HorizontalOffset, R::VerticalOffset, R::Rotation, R::BlackMarkDepth, R::LabelDepth}},
        PlanCase{"KeyGroupsOnlyInModeOne",
                 Facts({"PrintWidthKeyModels", "PreLengthKeyModels", "HeatTimeModels", "ConnectTypeModels",
                        "QrCodeModels", "OffsetKeyModelsH", "OffsetKeyModelsV", "PositioningKeyModels"}),
                 {}},
        PlanCase{"KeyGroupsInModeOne",
                 Facts({"PrintWidthKeyModels", "PreLengthKeyModels", "HeatTimeModels", "ConnectTypeModels",
                        "QrCodeModels", "OffsetKeyModelsH", "OffsetKeyModelsV", "PositioningKeyModels",
                        "CutNoRewindKeyModels"},
                       1),
                 {R::PageWidth, R::PreGapHeight, R::PrePaperHeight, R::HorizontalOffset, R::VerticalOffset,
                  R::CutterRetreat, R::HeatTime, R::ConnectType, R::QrCodeYOffset, R::QrCodeVersion,
                  R::PositioningMode}},
        PlanCase{"TextGroups",
                 Facts({"RotationKeyModels", "PrintWidthTextModels", "PageWidthRowModels", "OffsetDotsModels",
                        "OffsetRawModels", "ColumnOffsetModels", "SensorGearModels", "LabellerModels",
                        "PositioningModels"}),
                 {R::Rotation, R::PageWidth, R::HorizontalOffset, R::VerticalOffset2, R::HorizontalOffset,
                  R::VerticalOffset2, R::HorizontalOffset, R::VerticalOffset, R::SensorGear, R::LearnThreshold,
                  R::LabelSwitch, R::PositioningMode}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Page2Places, RowsStandTwentyFivePixelsApartFromTop10) {
  const auto places = config::PlaceControls(config::PlanPage2Rows(Facts({"NoCommonPageModels"})));
  EXPECT_EQ(Find(places, "lblPrintMode")->Top(), 10);
  // HorizontalOffset is in slot 4 counted from 0, so its top is 10 + 4 * 25 = 110.
  EXPECT_EQ(Find(places, "txt2HorizontalOffset")->Top(), 110);  // the fifth row
  for (const auto& p : places) {
    SCOPED_TRACE(p.control.toStdString());
    // The position picks the column: 1 starts at 18, 2 at 222, and 0 marks a control that is
    // placed but hidden.
    if (p.position == 1) {
      EXPECT_EQ(p.Left(), 18);
    }
    if (p.position == 2) {
      EXPECT_EQ(p.Left(), 222);
    }
    EXPECT_EQ(p.Visible(), p.position != 0);  // the flag boxes move with their rows, hidden
  }
  EXPECT_EQ(Find(places, "Label32")->Left(), 331);
}

// In mode 2 the cutter retreat of a text-group model is placed again below
// the later rows; its first slot stays empty.
TEST(Page2Places, ARowPlacedTwiceLeavesAnEmptySlot) {
  const config::Page2Plan plan =
      config::PlanPage2Rows(Facts({"CutNoRewindTextModels", "SensorGearModels", "LabellerModels"}));
  EXPECT_EQ(Rows(plan), (std::vector<Page2Row>{R::CutterRetreat, R::SensorGear, R::LearnThreshold, R::LabelSwitch,
                                               R::CutterRetreat}));
  // Slots are counted by placement, not by distinct row: four different rows, one of them twice,
  // take five slots.
  EXPECT_EQ(plan.slotCount, 5);
  const auto places = config::PlaceControls(plan);
  // The controls exist once, so the later placement wins and they end in slot 4, the last of the
  // five. That leaves slot 0 with no control, which the loop below confirms.
  EXPECT_EQ(Find(places, "cmbCutterRetreat")->slot, 4);
  for (const auto& p : places) EXPECT_NE(p.slot, 0) << p.control.toStdString();
}

// The paper-height row takes the pre-paper row's tip label, which then shows no tip.
TEST(Page2Places, TheSharedTipStaysWithTheLaterRow) {
  const config::Page2Plan plan = config::PlanPage2Rows(Facts({"PreLengthTextModels", "Page2TextModels"}));
  EXPECT_EQ(Rows(plan), (std::vector<Page2Row>{R::PreGapHeight, R::PrePaperHeight, R::PaperHeight,
                                               R::HorizontalOffset, R::VerticalOffset2, R::RepeatLastLabel}));
  const auto places = config::PlaceControls(plan);
  // PreGapHeight, PrePaperHeight and PaperHeight take slots 0, 1 and 2. The tip has moved on to
  // slot 2 while the pre-paper edit box stays in its own row, slot 1.
  EXPECT_EQ(Find(places, "tipsPrePaperHeight")->slot, 2);
  EXPECT_EQ(Find(places, "txt2PrePaperHeight")->slot, 1);
  // The caption keys are separate from the row names: the vertical row here is VerticalOffset2,
  // yet its caption key is the plain lblVerticalOffset.
  EXPECT_EQ(plan.horizontalCaptionKey, QStringLiteral("lblHorizontalOffset"));
  EXPECT_EQ(plan.verticalCaptionKey, QStringLiteral("lblVerticalOffset"));
}

TEST(Page2Places, FixedChoicesOfTheQrVersionAndThreshold) {
  // Mode 1 matters here: the last check plans the same QR list in mode 2 and gets no version
  // choices.
  const config::Page2Plan plan = config::PlanPage2Rows(Facts({"QrCodeModels", "SensorGearModels"}, 1));
  EXPECT_TRUE(plan.qrCodeVersions);
  EXPECT_TRUE(plan.thresholdLevels);
  EXPECT_EQ(config::QrCodeVersionItems().size(), 15);
  EXPECT_EQ(config::QrCodeVersionItems().back(), QStringLiteral("14"));
  EXPECT_EQ(config::LearnThresholdItems(), QStringList({"0", "1", "2", "3"}));
  EXPECT_FALSE(config::PlanPage2Rows(Facts({"QrCodeModels"}, 2)).qrCodeVersions);
}

}  // namespace
