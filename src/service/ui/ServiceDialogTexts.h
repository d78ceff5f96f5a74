#pragma once
// What the calibration and test dialogs share: captions by language key, the
// dialogs' icon, the "Set succeeded!" text, the number key filters, the
// refusal of a text that is no whole number and the name a save writes.
#include <QString>
#include <optional>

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
// The file a save writes for the file dialog's Chosen: Extension (".csv")
// added unless the name ends with it; a name that hits another existing file
// only when the user agrees to replace it (core::SaveFilePath). Nullopt: not saved.
std::optional<QString> SavePathAsked(const QString& chosen, const QString& extension);

}  // namespace service::ui
