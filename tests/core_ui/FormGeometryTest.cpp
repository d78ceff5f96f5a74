/*
 * Checks the placement arithmetic behind the message form, the progress label and the waiting
 * window on plain numbers, without making a widget. Sizing gives a wanted size and a minimum,
 * ClampToMinimum joins the two, and the buttons are then placed by the client width.
 */
#include "core/ui/FormGeometry.h"

#include <gtest/gtest.h>

#include "platform/Dialogs.h"

namespace {

struct SizingCase {
  platform::MessageFormRequest request;
  QSize size, minimum;
};

class MsgFormSizingTest : public ::testing::TestWithParam<SizingCase> {};

TEST_P(MsgFormSizingTest, RequestedSizeIsAlsoTheMinimum) {
  const core::MsgFormSizing sizing = core::MsgFormSizeFor(GetParam().request);
  EXPECT_EQ(sizing.size, GetParam().size);
  EXPECT_EQ(sizing.minimum, GetParam().minimum);
}

// A request lists text, mode, height and width. Mode 1 ignores the given size, and zeros in mode 3
// fall back to the same designed size. Its width of 390 is below the minimum of 396 and is not
// raised at this step.
INSTANTIATE_TEST_SUITE_P(
    Cases, MsgFormSizingTest,
    ::testing::Values(SizingCase{{"t", 1, 0, 0}, {390, 150}, {396, 113}},
                      SizingCase{{"t", 1, 500, 600}, {390, 150}, {396, 113}},
                      SizingCase{{"t", 0, 500, 600}, {600, 500}, {600, 500}},
                      SizingCase{{"t", 0, 113, 396}, {396, 113}, {396, 113}},
                      SizingCase{{"t", 3, 390, 396}, {396, 390}, {396, 390}},
                      SizingCase{{"t", 3, 0, 0}, {390, 150}, {396, 113}}));

TEST(ClampToMinimum, EachSideOnItsOwn) {
  const QSize minimum(396, 113);
  EXPECT_EQ(core::ClampToMinimum({390, 150}, minimum), QSize(396, 150));
  EXPECT_EQ(core::ClampToMinimum({500, 100}, minimum), QSize(500, 113));
  EXPECT_EQ(core::ClampToMinimum({700, 800}, minimum), QSize(700, 800));
}

struct ButtonCase {
  int mode, clientWidth;
  int okLeft, cancelLeft;
  bool cancelVisible;
};

class MsgFormButtonsTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MsgFormButtonsTest, CentredAloneOrAsAPair) {
  const ButtonCase& c = GetParam();
  const core::MsgFormButtons b = core::PlaceMsgFormButtons(c.mode, c.clientWidth, 75, 75);
  EXPECT_EQ(b.okLeft, c.okLeft);
  EXPECT_EQ(b.cancelVisible, c.cancelVisible);
  // Rows without a Cancel button hold 0 as a filler, so its position is compared only where it is
  // visible.
  if (c.cancelVisible) {
    EXPECT_EQ(b.cancelLeft, c.cancelLeft);
  }
}

// A pair takes 214 with its gap of 64: (396 - 214) / 2 = 91 for Ok and 91 + 75 + 64 = 230 for
// Cancel. At 101 the half of -113 becomes -56.
INSTANTIATE_TEST_SUITE_P(Cases, MsgFormButtonsTest,
                         ::testing::Values(ButtonCase{3, 396, 91, 230, true}, ButtonCase{0, 396, 160, 0, false},
                                           ButtonCase{1, 397, 161, 0, false}, ButtonCase{3, 600, 193, 332, true},
                                           // too narrow: the halving truncates toward zero, not down
                                           ButtonCase{3, 101, -56, 83, true}, ButtonCase{0, 0, -37, 0, false}));

// A label wider than its parent gets a negative x: (301 - 430) / 2 is -64, and y is (101 - 20) / 2
// - 50 = -10.
TEST(ProgressLabelPos, CentredAcrossAndRaisedBy50) {
  EXPECT_EQ(core::ProgressLabelPos({800, 600}, 20, 430), QPoint(185, 240));
  EXPECT_EQ(core::ProgressLabelPos({301, 101}, 20, 430), QPoint(-64, -10));
}

// Hiding keeps the current x of 875 and changes only y.
TEST(WaitFormPos, CentredOrFarAbove) {
  const QRect screen(0, 0, 1920, 1080);
  EXPECT_EQ(core::WaitFormPos(true, screen, {170, 40}, {5, 5}), QPoint(875, 520));
  EXPECT_EQ(core::WaitFormPos(false, screen, {170, 40}, {875, 520}), QPoint(875, -6000));
}

}  // namespace
