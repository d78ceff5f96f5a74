#pragma once
// The widget side of the language texts: the language selector's items and the
// language's font on a dialog.
#include <QString>

class QComboBox;
class QWidget;

namespace core {

// Clears the combo and adds the pieces of List split at "," (every piece, empty
// ones too); an empty List is replaced by the current language's
// "cbbLanguageList" text. No item is selected afterwards.
void FillLanguageCombo(QComboBox* combo, const QString& list);

// Puts the language font (the current language's font name and size in points) on Owner and on
// the labels, buttons, lists, group boxes, edits, tab pages, radio buttons,
// check boxes, combos, rich edits and panels it holds. The label "lblUnit" keeps
// its font. An empty name or a size that is not a positive number leaves that
// property as it is.
void ApplyLanguageFont(QWidget* owner);

}  // namespace core
