#pragma once
// The one routine that puts an evaluated control plan on the widgets: each
// step in order, a setting on the widget or menu item of its name (a name the
// window does not hold goes to ReportUnknownComponent), a call through Call.
#include <functional>

#include "main_window/ControlPlan.h"

class QObject;
class QWidget;

namespace mainwindow {

void ApplyControlPlan(QWidget& root, const ControlPlan& plan, const std::function<void(Builder)>& call);
// One setting on one object (a widget, a tab page or a menu item).
void ApplyControlSetting(QObject& control, const ControlSetting& setting);

}  // namespace mainwindow
