#pragma once
// The configuration area's buttons that lead out of the pages: the advanced
// settings, the printer clock, the screen files and, in factory mode, the
// production-line parameters (Button9). Each opens the dialog registered with
// the window's dialog openers and is enabled only while one is registered.
#include <QObject>

namespace mainwindow {
class MainWindow;
}

namespace config::ui {

class ConfigDialogButtons : public QObject {
 public:
  explicit ConfigDialogButtons(mainwindow::MainWindow& window);
  // Enables the buttons whose dialog or menu exists (after every part is made).
  void EnableAvailable();

  void btnAdvancedSettingsClick();
  void btnRTCClick();
  void btnScreenClick();
  // Detects the protocol, opens the factory identity dialog and, when it sent
  // its values, shows the waiting panel, refreshes the printer information a
  // second later and hides the panel.
  void Button9Click();

 private:
  mainwindow::MainWindow& window_;
};

}  // namespace config::ui
