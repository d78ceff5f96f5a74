#pragma once
// Registers the service, calibration and test windows with the main window's
// dialog openers under their form names, so the test panel, the configuration
// panel and the menus open them.
namespace service::ui {

void RegisterServiceDialogOpeners();

}  // namespace service::ui
