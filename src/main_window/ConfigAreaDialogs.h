#pragma once
// What the configuration area's dialog buttons open, installed by the layers
// that build those dialogs (a button without an opener stays disabled). Owned
// by the application context; GUI thread.
#include <functional>

namespace mainwindow {

struct ConfigAreaDialogs {
  std::function<void()> advancedSettings;  // btnAdvancedSettings: the advanced-settings (Bluetooth module) dialog
  std::function<void()> printerClock;      // btnRTC: the printer clock dialog
  std::function<void()> screenFiles;       // btnScreen: the screen-files dialog
  // Button9: the factory identity dialog, modal; true when its OK sent the values.
  std::function<bool()> factoryIdentity;
};

}  // namespace mainwindow
