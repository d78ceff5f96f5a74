#pragma once
// Which of the two navigation bars a UI language uses, where the side buttons
// go and how wide the window's client area is made for them. The side-button
// bar carries large buttons for the languages whose captions are long; the tool
// bar serves every other language.
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace mainwindow {

enum class ButtonBar { Tool, Side };

// The side bar for 1034, 1049, 1041, 1036, 1046 and 1042, else the tool bar.
ButtonBar BarForLanguage(const QString& lcid);

// The navigation buttons in bar order: Config, Fonts, Files, Test, CT, DFU,
// DownFontLib, DownPDF, DownloadCSV, DownRFID, System.
inline constexpr int kNavigationButtons = 11;

struct ButtonPlace {
  int left = 0;
  int width = 0;
  int Right() const { return left + width; }
};
using SideButtonPlaces = std::array<std::optional<ButtonPlace>, kNavigationButtons>;

// The visible side buttons placed from left 0 in bar order, each with its
// language's width and 1 pixel after it; a hidden button gets no place. A
// language of the tool bar gets no places at all.
SideButtonPlaces PlaceSideButtons(const QString& lcid, const std::array<bool, kNavigationButtons>& visible);

// The client width the window needs at least.
inline constexpr int kMinClientWidth = 842;
// Side bar: 842, or the right edge of the last placed button (btnT2_System) + 6.
int SideBarClientWidth(const SideButtonPlaces& places);
// Tool bar: the sum of (width + 5) over the visible tool buttons, at least 842.
int ToolBarClientWidth(std::span<const int> visibleButtonWidths);

}  // namespace mainwindow
