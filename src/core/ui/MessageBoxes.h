#pragma once
// The standard message boxes and questions of the widget code, shown through
// the dialog facade (platform/Dialogs.h). The titles of the error, information
// and confirmation boxes are the current language's (core/BoxCaptions.h).
#include <QString>
#include <optional>

#include "core/BoxCaptions.h"

namespace core {

void ErrorBox(const QString& text);
// Sets the error title to the test title for this and every later error box.
void ErrorBoxTest(const QString& text);
void InfoBox(const QString& text);
// OK/Cancel with Cancel preselected; true for OK.
bool ConfirmBox(const QString& text);
void ShowMsgForm(const QString& text);
void ShowMsgFormSized(const QString& text, int height, int width);
bool ConfirmMsgFormSized(const QString& text, int height, int width);

// An information box titled "Info".
void ShowInfo(const QString& text);
// "Warn" question, OK/Cancel with Cancel preselected; true for OK.
bool ConfirmWarn(const QString& text);
// nullopt when cancelled.
std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& def);

}  // namespace core
