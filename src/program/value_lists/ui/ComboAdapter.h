#pragma once
// Fills and selects combo boxes from value lists. Every call does its widget
// work on the GUI thread (a worker's call is handed over and waits for it), so
// the read-all worker may use these too.
#include <QByteArray>
#include <QStringList>

#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

class QComboBox;

namespace valuelists::ui {

// Selects the first item equal to Text (exact); without one the selection stays
// and the answer is false.
bool SelectComboItem(QComboBox* combo, const QString& text);
// The combo's item texts in order (GUI thread).
QStringList ComboItems(const QComboBox* combo);
void LoadComboItems(QComboBox* combo, const QStringList& items);
// Replaces the items by the list's captions, nothing selected; a missing list
// leaves the combo untouched.
void LoadComboFromList(QComboBox* combo, const ValueList* list);
// With an empty Value: Token := word Index of word list ListNo, the combo is not
// touched. Otherwise the combo selects Value's position in the word list, item 0
// when the word is not there; the answer tells whether the word was found.
bool MapValueList(QComboBox* combo, const ValueListContext& ctx, const QString& value, int index, int listNo,
                  QByteArray& token);

}  // namespace valuelists::ui
