#pragma once
// The one routine that puts an evaluated control plan on the widgets: each
// step in order, a setting on the widget or menu item of its name, found in the
// window's index (a name the window does not hold goes to
// ReportUnknownComponent), a call through Call.
#include <functional>

#include "main_window/ControlPlan.h"

class QObject;

namespace mainwindow {

class ComponentIndex;

void ApplyControlPlan(const ComponentIndex& components, const ControlPlan& plan,
                      const std::function<void(Builder)>& call);
// One setting on one object (a widget, a tab page or a menu item).
void ApplyControlSetting(QObject& control, const ControlSetting& setting);

}  // namespace mainwindow
