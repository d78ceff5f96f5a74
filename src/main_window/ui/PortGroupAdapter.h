#pragma once
// The window's one meeting point with the port choice: the port group it
// places in the printer panel, the release of the port dialogs, and the port
// steps of start-up, the caption pass and the model apply. It knows the window
// only as the widget that holds the port group ("grpPort") and the command
// page's check box ("chkSendAndRead").
#include <functional>

class QWidget;

namespace mainwindow::portgroup {

// The port group "grpPort" with the port type "cbbPortType" and "btnPortSet";
// PortChanged follows each port the user applies.
QWidget* CreatePortGroup(QWidget& window, const std::function<void()>& portChanged);
void FreePortDialogs();
// Start-up: the USB port is "USB" again.
void ResetDefaultUsbPort();
// Start-up, before the first model apply: the start port from the environment.
void ApplyStartPortSetting();
// Start-up of a window that offers no port choice: the start port from the
// environment, else USB, is the port every open uses.
void UseStartPort();
void LoadCaptions(QWidget& window);
// The port types the current model offers and its remembered port; false
// when remembering the port for the model was refused by the settings file.
bool RestoreModelPort(QWidget& window);

}  // namespace mainwindow::portgroup
