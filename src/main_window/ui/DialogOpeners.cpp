/*
 * Finds a dialog's opener by form name and runs it; false can mean no opener or the opener's own
 * answer.
 */
#include "main_window/ui/DialogOpeners.h"

#include "core/AppContext.h"

namespace mainwindow {

bool DialogOpeners::Open(const QString& form, QWidget* owner, int mode) const {
  const auto it = openers_.constFind(form);
  if (it == openers_.constEnd()) return false;
  return (*it)(owner, mode);
}

// Searches only the openers registered with texts, a separate table from Open's.
bool DialogOpeners::OpenWithTexts(const QString& form, QWidget* owner, const QStringList& texts) const {
  const auto it = textOpeners_.constFind(form);
  if (it == textOpeners_.constEnd()) return false;
  return (*it)(owner, texts);
}

DialogOpeners& Openers() { return core::Context().Get<DialogOpeners>(); }

}  // namespace mainwindow
