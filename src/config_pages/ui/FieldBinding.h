#pragma once
// Moves the page logic's plain fields in and out of widgets. Applying blocks
// the widgets' signals: a value the program sets is not a user's change. A
// combo that shows a printer value no item matches keeps that value in a
// property and shows it as its placeholder until the user chooses an item.
#include "config_pages/PageFields.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace config::ui {

ComboField CaptureCombo(const QComboBox* combo);
void ApplyCombo(QComboBox* combo, const ComboField& field);
EditField CaptureEdit(const QLineEdit* edit);
void ApplyEdit(QLineEdit* edit, const EditField& field);
// The ticked state of every check box of Root whose name starts with Prefix.
RwFlags CaptureFlags(const QWidget* root, const QString& prefix = QStringLiteral("chkRwFlag_"));
// A user's choice clears the unknown mark of the combo.
void ForgetUnknownOnChoice(QComboBox* combo);
// A value that stands for the user's input (a parameter file's): the combo's
// item or the edit's text, the printer's value forgotten, no change handler run.
void SelectAsUser(QComboBox* combo, int index);
void TypeAsUser(QLineEdit* edit, const QString& text);
// The user types at most Limit characters into the edit, while a longer text
// the program puts there (a printer's value, a file's) is shown whole: a
// maximum length alone would cut it, and a Set would send the cut text. Once
// the user shortens such a text it never grows again past the longer of the
// two lengths.
void LimitTyping(QLineEdit* edit, int limit);
// Fills the combo with Items, nothing selected.
void LoadItems(QComboBox* combo, const QStringList& items);

// A row of edits (an address's octets, a MAC address's pairs) and its fields.
template <typename Fields, typename Edits>
void CaptureEdits(Fields& fields, const Edits& edits) {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = CaptureEdit(edits[i]);
}
template <typename Edits, typename Fields>
void ApplyEdits(const Edits& edits, const Fields& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) ApplyEdit(edits[i], fields[i]);
}

}  // namespace config::ui
