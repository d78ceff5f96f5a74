/*
 * Carries each dialog request to the installed provider on the GUI thread and brings the answer
 * back to the caller. The free functions do this through OnGui, directly or by way of one another,
 * so a worker blocks until its dialog is answered. While no provider is installed, a
 * ScriptedDialogs object answers; it keeps its record of requests and its queues of answers under
 * one mutex.
 */
#include "platform/Dialogs.h"

#include <atomic>

#include "platform/GuiThread.h"

namespace platform {
namespace {

ScriptedDialogs g_headless;
std::atomic<IDialogs*> g_dialogs{&g_headless};

IDialogs& Current() { return *g_dialogs.load(std::memory_order_acquire); }

// Capturing by reference works because RunOnGuiThread returns only after the call has run. R needs
// a default value, which the call then overwrites.
template <typename R, typename F>
R OnGui(F&& fn) {
  R result{};
  RunOnGuiThread([&] { result = fn(); });
  return result;
}

// The caller holds the mutex. The value is moved out first, since pop_front destroys the element.
template <typename T>
T PopOr(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

// Only the pointer is kept, so the provider has to outlive its installation and the calls under
// way.
void SetDialogs(IDialogs* dialogs) { g_dialogs.store(dialogs != nullptr ? dialogs : &g_headless); }

MsgResult ShowMessage(const MessageRequest& request) {
  // Current() is asked inside the handed-over call, so the provider is the one installed when the
  // GUI thread gets to it, not when the worker asked.
  return OnGui<MsgResult>([&] { return Current().Message(request); });
}

bool ShowMessageForm(const MessageFormRequest& request) {
  return OnGui<bool>([&] { return Current().MessageForm(request); });
}

std::optional<QString> AskInput(const InputRequest& request) {
  return OnGui<std::optional<QString>>([&] { return Current().Input(request); });
}

QStringList ChooseFiles(const FileRequest& request) {
  return OnGui<QStringList>([&] { return Current().ChooseFiles(request); });
}

QString ChooseFile(const FileRequest& request) {
  const QStringList chosen = ChooseFiles(request);
  // A cancelled chooser gives an empty list and so an empty path.
  return chosen.isEmpty() ? QString() : chosen.front();
}

void ShowError(const QString& title, const QString& text) {
  ShowMessage({title, text, MsgIcon::Error, MsgButtons::Ok, MsgResult::Ok, false});
}

void ShowInfo(const QString& title, const QString& text) {
  ShowMessage({title, text, MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok, false});
}

void ShowPlain(const QString& text) {
  ShowMessage({QString(), text, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok, false});
}

bool ConfirmOkCancel(const QString& title, const QString& text, MsgIcon icon) {
  // Any answer but Ok counts as a refusal, and so does the default when no answer is scripted.
  // Unlike the shorthands above, this box asks to be topmost.
  return ShowMessage({title, text, icon, MsgButtons::OkCancel, MsgResult::Cancel, true}) == MsgResult::Ok;
}

void ScriptedDialogs::QueueMessageAnswer(MsgResult answer) {
  std::lock_guard lock(mutex_);
  messageAnswers_.push_back(answer);
}

void ScriptedDialogs::QueueFormAnswer(bool ok) {
  std::lock_guard lock(mutex_);
  formAnswers_.push_back(ok);
}

void ScriptedDialogs::QueueInputAnswer(std::optional<QString> answer) {
  std::lock_guard lock(mutex_);
  inputAnswers_.push_back(std::move(answer));
}

void ScriptedDialogs::QueueFileAnswer(QStringList paths) {
  std::lock_guard lock(mutex_);
  fileAnswers_.push_back(std::move(paths));
}

MsgResult ScriptedDialogs::Message(const MessageRequest& request) {
  std::lock_guard lock(mutex_);
  // Recorded before an answer is sought, so a request that falls back to its default shows up as
  // well. A queued answer is not checked against the buttons of the request.
  requests_.emplace_back(request);
  return PopOr(messageAnswers_, request.defaultButton);
}

bool ScriptedDialogs::MessageForm(const MessageFormRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.emplace_back(request);
  return PopOr(formAnswers_, false);
}

std::optional<QString> ScriptedDialogs::Input(const InputRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.emplace_back(request);
  // An empty queue and a queued nullopt both read as cancelled, while a queued empty text is an
  // answer.
  if (inputAnswers_.empty()) return std::nullopt;
  std::optional<QString> answer = inputAnswers_.front();
  inputAnswers_.pop_front();
  return answer;
}

QStringList ScriptedDialogs::ChooseFiles(const FileRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.emplace_back(request);
  return PopOr(fileAnswers_, QStringList{});
}

std::vector<ScriptedDialogs::Request> ScriptedDialogs::Requests() const {
  std::lock_guard lock(mutex_);
  // A copy, so the caller can walk it while other threads add requests.
  return requests_;
}

std::vector<MessageRequest> ScriptedDialogs::Messages() const {
  std::lock_guard lock(mutex_);
  std::vector<MessageRequest> out;
  for (const Request& r : requests_)
    if (const auto* m = std::get_if<MessageRequest>(&r)) out.push_back(*m);
  return out;
}

std::vector<MessageFormRequest> ScriptedDialogs::Forms() const {
  std::lock_guard lock(mutex_);
  std::vector<MessageFormRequest> out;
  for (const Request& r : requests_)
    if (const auto* m = std::get_if<MessageFormRequest>(&r)) out.push_back(*m);
  return out;
}

// Unused answers go too, so that a later flow is not given one meant for an earlier flow.
void ScriptedDialogs::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  messageAnswers_.clear();
  formAnswers_.clear();
  inputAnswers_.clear();
  fileAnswers_.clear();
}

}  // namespace platform
