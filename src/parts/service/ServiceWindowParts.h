#pragma once
// The service tools in the main window: the command console on "pnlCT", and
// the developer windows with their openers. The one-shot start-up timer opens
// the developer test window in debug mode; the action "mitemFrmTestMain",
// a child of the window, opens it on demand (the window's test menu takes it
// in by that name). The service, calibration and test windows are registered
// with the window's dialog openers.
namespace service::ui {

void RegisterServiceParts();

}  // namespace service::ui
