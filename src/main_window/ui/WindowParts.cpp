#include "main_window/ui/WindowParts.h"

namespace {
QList<WindowPartRegistration>& Registrations() {
  static QList<WindowPartRegistration> registrations;
  return registrations;
}
}  // namespace

void RegisterWindowPart(const QString& hostName, WindowPartFactory factory) {
  Registrations().append({hostName, std::move(factory)});
}

const QList<WindowPartRegistration>& RegisteredWindowParts() { return Registrations(); }

void ClearWindowParts() { Registrations().clear(); }
