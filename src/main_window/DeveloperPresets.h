#pragma once
// What the window presets for developers in debug mode: the command page's
// text, four copies of an RFID test label.
#include <QString>

namespace mainwindow {

// Four copies of the RFID test label, every line ended by CR LF.
QString DeveloperTestLabels();

}  // namespace mainwindow
