#pragma once
// What the calibration and test dialogs share: captions by language key, the
// dialogs' icon, the "Set succeeded!" text, the number key filters and the
// refusal of a text that is no whole number.
#include <QString>

class QLineEdit;
class QWidget;

namespace service::ui {

// The current language's text of Key on a label, button, group box or window.
void SetCaptionFromKey(QWidget* widget, const char* key);
void SetDialogIcon(QWidget* dialog);
// "Lang_Word_Set", "Lang_Word_Success" and "Lang_Word_Exclamation" joined.
QString SetSucceededText();
// Keeps digits (and "-" when AllowMinus) of what is typed; pasted text passes.
void FilterNumberKeys(QLineEdit* edit, bool allowMinus);
// The error box for a text that is no whole number.
void RefuseNotWholeNumber(const QString& text);

}  // namespace service::ui
