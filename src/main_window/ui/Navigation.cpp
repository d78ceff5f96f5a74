#include "main_window/ui/Navigation.h"

#include <array>

namespace mainwindow {

namespace {

constexpr std::array<NavigationRow, 11> kRows = {{
    {"btnT_Config", "btnT2_Config", "pnlConfig", "btnT_Config", true},
    {"btnT_Fonts", "btnT2_Fonts", "pnlFont", "btnT_Fonts", true},
    {"btnT_Files", "btnT2_Files", "pnlFiles", "btnT_Files", true},
    {"btnT_Test", "btnT2_Test", "pnlTest", "btnT_Test", true},
    {"btnT_CT", "btnT2_CT", "pnlCT", "btnT_CT", true},
    {"btnT_DFU", "btnT2_DFU", "pnlDFU", "btnT_DFU", true},
    {"btnT_DownFontLib", "btnT2_DownFontLib", "pnlInnerFont", "btnT_DownFontLib", true},
    {"btnT_DownPDF", "btnT2_DownPDF", "pnlPDF", "btnT_DownPDF", false},
    {"btnT_DownloadCSV", "btnT2_DownloadCSV", "pnlTemplate", "btnT_DownTemplate", true},
    {"btnT_DownloadRFID", "btnT2_DownRFID", "pnlRFID", "btnT_DownloadRFID", true},
    {"btnT_System", "btnT2_System", "pnlSystem", "btnT_System", true},
}};

}  // namespace

std::span<const NavigationRow> NavigationRows() { return kRows; }

}  // namespace mainwindow
