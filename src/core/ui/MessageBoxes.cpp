/*
 * Wraps the dialog facade in short calls. The error, information and confirmation boxes read their
 * titles from the BoxCaptions held in the context at each call, so a caption changed there shows
 * in the next box; ShowInfo and ConfirmWarn have fixed titles. The message-form functions differ
 * in the mode they pass: 1, 0 or 3.
 */
#include "core/ui/MessageBoxes.h"

#include "core/AppContext.h"
#include "platform/Dialogs.h"

namespace core {

namespace {
// Returns a reference because ErrorBoxTest writes through it.
BoxCaptions& Captions() { return Context().Get<BoxCaptions>(); }
}  // namespace

void ErrorBox(const QString& text) { platform::ShowError(Captions().error, text); }

void ErrorBoxTest(const QString& text) {
  Captions().error = QStringLiteral("测试对话框");
  ErrorBox(text);
}

void InfoBox(const QString& text) { platform::ShowInfo(Captions().info, text); }

bool ConfirmBox(const QString& text) { return platform::ConfirmOkCancel(Captions().confirm, text); }

// The zeros mean no size is given; mode 1 opens at the designed one.
void ShowMsgForm(const QString& text) { platform::ShowMessageForm({text, 1, 0, 0}); }

void ShowMsgFormSized(const QString& text, int height, int width) {
  platform::ShowMessageForm({text, 0, height, width});
}

bool ConfirmMsgFormSized(const QString& text, int height, int width) {
  return platform::ShowMessageForm({text, 3, height, width});
}

void ShowInfo(const QString& text) { platform::ShowInfo(QStringLiteral("Info"), text); }

bool ConfirmWarn(const QString& text) {
  return platform::ConfirmOkCancel(QStringLiteral("Warn"), text, platform::MsgIcon::Question);
}

std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& def) {
  return platform::AskInput({caption, prompt, def});
}

}  // namespace core
