/*
 * Chooses the navigation bar for a language and works out its geometry. One table lookup drives
 * both: a language with a row of widths gets the side bar, any other the tool bar. The placed side
 * buttons then go to the width calculation, which keeps the client area at its minimum or above.
 */
#include "main_window/ButtonBars.h"

#include <algorithm>

namespace mainwindow {

namespace {

using Widths = std::array<int, kNavigationButtons>;

struct SideBarRow {
  std::array<const char*, 4> lcids;  // unused places are nullptr
  Widths widths;
};

// The side buttons' widths by language, in bar order.
constexpr std::array<SideBarRow, 3> kSideBarRows = {{
    {{"1034"}, {156, 96, 144, 120, 120, 72, 108, 108, 108, 108, 72}},
    {{"1049"}, {96, 96, 96, 120, 120, 92, 216, 120, 120, 120, 92}},
    {{"1041", "1036", "1046", "1042"}, {156, 144, 144, 120, 120, 120, 108, 108, 135, 108, 120}},
}};

constexpr int kSideButtonGap = 1;
constexpr int kSideBarMargin = 6;
constexpr int kToolButtonGap = 5;

const Widths* SideWidths(const QString& lcid) {
  for (const SideBarRow& row : kSideBarRows)
    for (const char* id : row.lcids)
      if (id != nullptr && lcid == QLatin1String(id)) return &row.widths;
  return nullptr;
}

}  // namespace

ButtonBar BarForLanguage(const QString& lcid) {
  return SideWidths(lcid) != nullptr ? ButtonBar::Side : ButtonBar::Tool;
}

SideButtonPlaces PlaceSideButtons(const QString& lcid, const std::array<bool, kNavigationButtons>& visible) {
  SideButtonPlaces places;
  const Widths* widths = SideWidths(lcid);
  if (widths == nullptr) return places;
  int left = 0;
  for (int i = 0; i < kNavigationButtons; ++i) {
    if (!visible[i]) continue;
    places[i] = ButtonPlace{left, (*widths)[i]};
    // With "1034" and the second button hidden, the first spans 0 to 156 and the third starts at
    // 157.
    left += (*widths)[i] + kSideButtonGap;
  }
  return places;
}

int SideBarClientWidth(const SideButtonPlaces& places) {
  int width = kMinClientWidth;
  // Places run left to right, so the last one present sets the width: all eleven for "1034" end at
  // 1222, giving 1228.
  for (const std::optional<ButtonPlace>& place : places)
    if (place) width = std::max(kMinClientWidth, place->Right() + kSideBarMargin);
  return width;
}

int ToolBarClientWidth(std::span<const int> visibleButtonWidths) {
  int sum = 0;
  // The gap after the last button counts too.
  for (int width : visibleButtonWidths) sum += width + kToolButtonGap;
  return std::max(kMinClientWidth, sum);
}

}  // namespace mainwindow
