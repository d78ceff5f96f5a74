/*
 * Shows a dialog through one process-wide, replaceable handler, or through Qt's own exec() when
 * none is set.
 */
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPushButton>
#include <mutex>

namespace platform::ui {
namespace {
std::mutex g_mutex;
ModalHandler g_handler;
}  // namespace

void LeaveEnterToTheNamedDefault(QDialog& dialog) {
  // findChildren also descends into nested dialogs; the window() test leaves their buttons alone.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (!button->isDefault() && button->window() == &dialog) button->setAutoDefault(false);
}

int ExecModal(QDialog& dialog) {
  LeaveEnterToTheNamedDefault(dialog);
  // Copied so the lock is released before the dialog runs: a handler that opens another dialog or
  // replaces the handler would otherwise deadlock.
  ModalHandler handler;
  {
    std::lock_guard lock(g_mutex);
    handler = g_handler;
  }
  return handler ? handler(dialog) : dialog.exec();
}

void SetModalHandler(ModalHandler handler) {
  std::lock_guard lock(g_mutex);
  g_handler = std::move(handler);
}

}  // namespace platform::ui
