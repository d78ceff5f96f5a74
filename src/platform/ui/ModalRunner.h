#pragma once
// Runs the program's own modal dialogs. Tests install a handler that receives the
// dialog, drives its widgets and returns the result, so modal flows run headless.
#include <functional>

class QDialog;

namespace platform::ui {

using ModalHandler = std::function<int(QDialog&)>;

// exec() the dialog, or hand it to the installed handler. Enter in it clicks
// only the button it names as its default (LeaveEnterToTheNamedDefault).
int ExecModal(QDialog& dialog);
// Qt makes a dialog's first push button its default when none is named, so
// Enter in an edit would start whatever that button does (an erase, a write,
// a verdict). After this, Enter clicks only a button set as the default.
void LeaveEnterToTheNamedDefault(QDialog& dialog);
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
