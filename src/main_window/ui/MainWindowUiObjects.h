#pragma once
// The window layer's objects for the whole run: the parts the next main window
// makes, the dialog openers, the compact window's frame maker and what to do
// with a component name the window lacks. The program's set-up fills them
// before start-up.
namespace core {
class AppContext;
}

namespace mainwindow {

void MakeMainWindowUiObjects(core::AppContext& context);

}  // namespace mainwindow
