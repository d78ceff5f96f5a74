#include "main_window/ui/WindowParts.h"

#include "core/AppContext.h"

namespace mainwindow {

void WindowPartRegistry::Add(const QString& hostName, WindowPartFactory factory) {
  registrations_.append({hostName, std::move(factory)});
}

void RegisterWindowPart(const QString& hostName, WindowPartFactory factory) {
  core::Context().Get<WindowPartRegistry>().Add(hostName, std::move(factory));
}

}  // namespace mainwindow
