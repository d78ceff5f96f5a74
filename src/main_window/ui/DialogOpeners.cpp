#include "main_window/ui/DialogOpeners.h"

#include "core/AppContext.h"

namespace mainwindow {

bool DialogOpeners::Open(const QString& form, QWidget* owner, int mode) const {
  const auto it = openers_.constFind(form);
  if (it == openers_.constEnd()) return false;
  return (*it)(owner, mode);
}

DialogOpeners& Openers() { return core::Context().Get<DialogOpeners>(); }

}  // namespace mainwindow
