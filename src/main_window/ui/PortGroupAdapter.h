#pragma once
// The window's one meeting point with the port selection: the port group it
// places in the printer panel, the port dialogs made at start, and the port
// steps of start-up and of the model apply.
class QWidget;
class TfrmSetTool;

namespace portgroup {

// The port group "grpPort" with the port type "cbbPortType" and "btnPortSet".
QWidget* CreatePortGroup(TfrmSetTool& window);
// Makes the port dialogs, kept for the whole run.
void CreatePortDialogs();
// Start-up: the USB port is "USB" again.
void ResetDefaultUsbPort();
// The port types the current model offers, and its remembered port, or the
// default USB port when UseRemembered is false or nothing fits.
void RestoreModelPort(TfrmSetTool& window, bool useRemembered);

}  // namespace portgroup
