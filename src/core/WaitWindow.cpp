/*
 * Drives an optional waiting window through hooks copied from the context; a missing hook or null
 * form turns calls into no-ops, and the destructor hands the form back to destroy.
 */
#include "core/WaitWindow.h"

#include "core/AppContext.h"

namespace core {

WaitWindow::WaitWindow() : hooks_(Context().Get<WaitWindowHooks>()) {
  if (!hooks_.create) return;
  form_ = hooks_.create();
  Show(false);
}

WaitWindow::~WaitWindow() {
  if (form_ != nullptr && hooks_.destroy) hooks_.destroy(form_);
}

void WaitWindow::Show(bool show) {
  if (form_ != nullptr && hooks_.place) hooks_.place(form_, show);
}

void WaitWindow::RefreshText() {
  if (form_ != nullptr && hooks_.refreshText) hooks_.refreshText(form_);
}

}  // namespace core
