#pragma once
// The one facade through which every message box, question, input box and file
// chooser goes. The program installs a widget provider at start; tests install
// ScriptedDialogs and answer by script, so every flow runs headless. Calls made
// on a worker thread are carried out on the GUI thread.
#include <QString>
#include <QStringList>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "platform/DialogRequests.h"

namespace platform {

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  virtual MsgResult Message(const MessageRequest& request) = 0;
  // True when the form was closed with OK.
  virtual bool MessageForm(const MessageFormRequest& request) = 0;
  // nullopt when cancelled.
  virtual std::optional<QString> Input(const InputRequest& request) = 0;
  // Chosen paths; empty when cancelled.
  virtual QStringList ChooseFiles(const FileRequest& request) = 0;
};

// nullptr restores the default provider (which answers like ScriptedDialogs with
// no script: default buttons, cancelled inputs and choosers).
void SetDialogs(IDialogs* dialogs);

MsgResult ShowMessage(const MessageRequest& request);
bool ShowMessageForm(const MessageFormRequest& request);
std::optional<QString> AskInput(const InputRequest& request);
QStringList ChooseFiles(const FileRequest& request);
QString ChooseFile(const FileRequest& request);  // first choice or empty

// Shorthands for the common boxes.
void ShowError(const QString& title, const QString& text);
void ShowInfo(const QString& title, const QString& text);
// A box with no title and no icon.
void ShowPlain(const QString& text);
// OK/Cancel question with Cancel preselected; true for OK.
bool ConfirmOkCancel(const QString& title, const QString& text, MsgIcon icon = MsgIcon::Question);

// Records every request and answers from queued answers (first in, first out,
// per kind); without a queued answer: the default button, a cancelled form,
// input or chooser. Thread-safe.
class ScriptedDialogs : public IDialogs {
 public:
  using Request = std::variant<MessageRequest, MessageFormRequest, InputRequest, FileRequest>;

  void QueueMessageAnswer(MsgResult answer);
  void QueueFormAnswer(bool ok);
  void QueueInputAnswer(std::optional<QString> answer);
  void QueueFileAnswer(QStringList paths);

  MsgResult Message(const MessageRequest& request) override;
  bool MessageForm(const MessageFormRequest& request) override;
  std::optional<QString> Input(const InputRequest& request) override;
  QStringList ChooseFiles(const FileRequest& request) override;

  std::vector<Request> Requests() const;
  std::vector<MessageRequest> Messages() const;
  std::vector<MessageFormRequest> Forms() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::deque<MsgResult> messageAnswers_;
  std::deque<bool> formAnswers_;
  std::deque<std::optional<QString>> inputAnswers_;
  std::deque<QStringList> fileAnswers_;
};

// Installs a provider for the lifetime of the scope.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(IDialogs& dialogs) { SetDialogs(&dialogs); }
  ~ScopedDialogs() { SetDialogs(nullptr); }
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;
};

}  // namespace platform
