// The navigation bar a UI language gets, where the side buttons go and how
// wide the window's client area becomes.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "main_window/ButtonBars.h"

namespace {

using namespace mainwindow;

// The initializer lists eleven buttons. If kNavigationButtons grew, the entries added at the end
// would be false, and the tests would treat those buttons as hidden.
constexpr std::array<bool, kNavigationButtons> kAllVisible = {true, true, true, true, true, true,
                                                               true, true, true, true, true};
// The last button, whose right edge decides how wide the side bar is.
constexpr int kSystem = kNavigationButtons - 1;

// "10490" begins with a side bar language's id and still gets the tool bar, so the whole id has to
// match. An empty id gets the tool bar too.
TEST(ButtonBar, SideBarForTheLanguagesWithLongCaptionsToolBarForTheRest) {
  struct Case {
    const char* lcid;
    ButtonBar bar;
  } cases[] = {{"1034", ButtonBar::Side}, {"1049", ButtonBar::Side}, {"1041", ButtonBar::Side},
               {"1036", ButtonBar::Side}, {"1046", ButtonBar::Side}, {"1042", ButtonBar::Side},
               {"2052", ButtonBar::Tool}, {"1033", ButtonBar::Tool}, {"1028", ButtonBar::Tool},
               {"1045", ButtonBar::Tool}, {"", ButtonBar::Tool},     {"10490", ButtonBar::Tool}};
  for (const Case& c : cases) EXPECT_EQ(BarForLanguage(QLatin1String(c.lcid)), c.bar) << c.lcid;
}

// The ten buttons before the last are 1196 wide together, and ten gaps of 1 put the last one at
// 1206. Its width of 92 ends it at 1298, and a margin of 6 gives 1304.
TEST(SideButtons, RussianWithEveryButtonEndsAt1298AndWidensTheWindowTo1304) {
  const SideButtonPlaces places = PlaceSideButtons(QStringLiteral("1049"), kAllVisible);
  ASSERT_TRUE(places[kSystem]);
  EXPECT_EQ(places[kSystem]->left, 1206);
  EXPECT_EQ(places[kSystem]->Right(), 1298);
  EXPECT_EQ(SideBarClientWidth(places), 1304);
}

TEST(SideButtons, EachLanguageGroupHasItsWidthsOneApart) {
  struct Case {
    const char* lcid;
    std::array<int, kNavigationButtons> widths;
  } cases[] = {
      {"1034", {156, 96, 144, 120, 120, 72, 108, 108, 108, 108, 72}},
      {"1049", {96, 96, 96, 120, 120, 92, 216, 120, 120, 120, 92}},
      {"1041", {156, 144, 144, 120, 120, 120, 108, 108, 135, 108, 120}},
      {"1036", {156, 144, 144, 120, 120, 120, 108, 108, 135, 108, 120}},
      {"1046", {156, 144, 144, 120, 120, 120, 108, 108, 135, 108, 120}},
      {"1042", {156, 144, 144, 120, 120, 120, 108, 108, 135, 108, 120}},
  };
  for (const Case& c : cases) {
    const SideButtonPlaces places = PlaceSideButtons(QLatin1String(c.lcid), kAllVisible);
    int left = 0;
    for (int i = 0; i < kNavigationButtons; ++i) {
      ASSERT_TRUE(places[i]) << c.lcid << " " << i;
      EXPECT_EQ(places[i]->left, left) << c.lcid << " " << i;
      EXPECT_EQ(places[i]->width, c.widths[i]) << c.lcid << " " << i;
      // The next button starts one past this one's right edge.
      left += c.widths[i] + 1;
    }
    // After the loop left includes a gap behind the last button, which the -1 takes off. For
    // "1034" the widths sum to 1212, left ends at 1223, and the client width is 1223 - 1 + 6 =
    // 1228.
    EXPECT_EQ(SideBarClientWidth(places), std::max(842, left - 1 + 6)) << c.lcid;
  }
}

TEST(SideButtons, AHiddenButtonLeavesNoGap) {
  std::array<bool, kNavigationButtons> visible = kAllVisible;
  visible[7] = false;  // DownPDF
  // A hidden button has no place at all, rather than one of zero width, and the next visible
  // button moves up to its predecessor.
  const SideButtonPlaces places = PlaceSideButtons(QStringLiteral("1034"), visible);
  EXPECT_FALSE(places[7]);
  ASSERT_TRUE(places[6] && places[8]);
  EXPECT_EQ(places[8]->left, places[6]->Right() + 1) << "DownloadCSV follows DownFontLib";
}

TEST(SideButtons, FewButtonsKeepTheLeastWidthAndToolBarLanguagesGetNoPlaces) {
  std::array<bool, kNavigationButtons> visible{};
  visible[0] = visible[kSystem] = true;
  // The two buttons need 96 + 1 + 92 + 6 = 195, far below the least width of 842.
  EXPECT_EQ(SideBarClientWidth(PlaceSideButtons(QStringLiteral("1049"), visible)), 842);
  for (const std::optional<ButtonPlace>& place : PlaceSideButtons(QStringLiteral("2052"), kAllVisible))
    EXPECT_FALSE(place);
}

// Each button counts with its width plus 5, the last one too: 60 + 70 + 1000 + 15 = 1145. Seven
// buttons of 115 need 840 and get the least width, while seven of 116 need 847 and go past it.
TEST(ToolBar, ClientWidthIsTheButtonsWithFiveEachButAtLeast842) {
  struct Case {
    std::vector<int> widths;
    int clientWidth;
  } cases[] = {
      {std::vector<int>(8, 111), 928},  // 8 x 116
      {std::vector<int>(6, 111), 842},  // 696: the least width
      {std::vector<int>(7, 115), 842},  // 840
      {std::vector<int>(7, 116), 847},
      {{}, 842},
      {{60, 70, 1000}, 1145},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolBarClientWidth(c.widths), c.clientWidth) << c.widths.size();
}

}  // namespace
