#pragma once
// Plugs the configuration pages into the main window: the common, other and
// serial-number pages into their tabs, and the Read/Set flows onto the
// buttons of "pnlConfig". Call before the window is made.

namespace config::ui {

void RegisterConfigPageParts();

}  // namespace config::ui
