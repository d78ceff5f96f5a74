#pragma once
// The dialog provider of the running program: Qt message boxes, input boxes and
// file choosers, parented to the active window. The resizable message form is
// supplied by the application core (it carries the program's own captions).
#include <functional>

#include "platform/Dialogs.h"

namespace platform::ui {

class WidgetDialogs : public IDialogs {
 public:
  using FormHandler = std::function<bool(const MessageFormRequest&)>;
  void SetMessageFormHandler(FormHandler handler) { formHandler_ = std::move(handler); }

  MsgResult Message(const MessageRequest& request) override;
  bool MessageForm(const MessageFormRequest& request) override;
  std::optional<QString> Input(const InputRequest& request) override;
  QStringList ChooseFiles(const FileRequest& request) override;

 private:
  FormHandler formHandler_;
};

// The provider installed by the program (one per process).
WidgetDialogs& ProgramDialogs();

}  // namespace platform::ui
