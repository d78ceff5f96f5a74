#pragma once
// The holder of the four port dialogs; start-up's port-dialog step makes the
// dialogs in it.
namespace core {
class AppContext;
}

namespace ports::ui {

void MakePortsUiObjects(core::AppContext& context);

}  // namespace ports::ui
