/*
 * A fixed table ties each work panel to its button in either bar and to the printer query its
 * opening runs. Other code reaches it only through the read-only span.
 */
#include "main_window/ui/Navigation.h"

#include <array>

#include "main_window/ButtonBars.h"

namespace mainwindow {

namespace {

// Row order is the order of both bars, and the first row is the panel shown at start-up. A twin's
// name can't be derived from its tool button's: btnT_DownloadRFID pairs with btnT2_DownRFID.
constexpr std::array<NavigationRow, kNavigationButtons> kNavigationRows = {{
    {"btnT_Config", "btnT2_Config", "pnlConfig", PanelQuery::None},
    {"btnT_Fonts", "btnT2_Fonts", "pnlFont", PanelQuery::Fonts},
    {"btnT_Files", "btnT2_Files", "pnlFiles", PanelQuery::Files},
    {"btnT_Test", "btnT2_Test", "pnlTest", PanelQuery::None},
    {"btnT_CT", "btnT2_CT", "pnlCT", PanelQuery::None},
    {"btnT_DFU", "btnT2_DFU", "pnlDFU", PanelQuery::Firmware},
    {"btnT_DownFontLib", "btnT2_DownFontLib", "pnlInnerFont", PanelQuery::FontLibrary},
    {"btnT_DownPDF", "btnT2_DownPDF", "pnlPDF", PanelQuery::Storage},
    {"btnT_DownloadCSV", "btnT2_DownloadCSV", "pnlTemplate", PanelQuery::Storage},
    {"btnT_DownloadRFID", "btnT2_DownRFID", "pnlRFID", PanelQuery::StorageNoDrain},
    {"btnT_System", "btnT2_System", "pnlSystem", PanelQuery::None},
}};

}  // namespace

std::span<const NavigationRow> NavigationRows() { return kNavigationRows; }

}  // namespace mainwindow
