#pragma once
// Key filters of the service dialogs' number edits: only the characters a
// number needs and the editing keys (Backspace, Enter, Delete) reach the edit;
// keys without a character (arrows, Home) pass.
#include <QString>

class QLineEdit;

namespace service::ui {

enum class NumberKeys { Digits, DigitsAndMinus };

bool KeyAccepted(NumberKeys keys, const QString& typed);
void InstallNumberKeyFilter(QLineEdit* edit, NumberKeys keys);

}  // namespace service::ui
