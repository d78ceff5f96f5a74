#pragma once
// The window's one meeting point with the port choice: the port group it
// places in the printer panel, the release of the port dialogs, and the port
// steps of start-up, the caption pass and the model apply.
class QWidget;
class MainWindow;

namespace ports::ui {
class PortGroup;
}

namespace portgroup {

// The port group "grpPort" with the port type "cbbPortType" and "btnPortSet".
ports::ui::PortGroup* CreatePortGroup(MainWindow& window);
void FreePortDialogs();
// Start-up: the USB port is "USB" again.
void ResetDefaultUsbPort();
// Start-up, before the first model apply: the start port from the environment.
void ApplyStartPortSetting();
void LoadCaptions(MainWindow& window);
// The port types the current model offers and its remembered port.
void RestoreModelPort(MainWindow& window);

}  // namespace portgroup
