#pragma once
// Runs the program's own modal dialogs. Tests install a handler that receives the
// dialog, drives its widgets and returns the result, so modal flows run headless.
#include <functional>

class QDialog;

namespace platform::ui {

using ModalHandler = std::function<int(QDialog&)>;

// exec() the dialog, or hand it to the installed handler.
int ExecModal(QDialog& dialog);
// nullptr (empty) restores exec().
void SetModalHandler(ModalHandler handler);

class ScopedModalHandler {
 public:
  explicit ScopedModalHandler(ModalHandler handler) { SetModalHandler(std::move(handler)); }
  ~ScopedModalHandler() { SetModalHandler({}); }
  ScopedModalHandler(const ScopedModalHandler&) = delete;
  ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;
};

}  // namespace platform::ui
