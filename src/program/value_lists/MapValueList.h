#pragma once
// The fixed word lists that select a combo item by a printer word (or hand back
// one word by position), numbered 0 to 9. Any other number is an empty list.
#include <QByteArray>
#include <QStringList>

#include "program/value_lists/ValueListContext.h"

namespace valuelists {

QStringList MapValueWords(const ValueListContext& ctx, int listNo);

// Where a printer word puts the combo: its position in the word list, or item 0
// when the word is not there. Found tells the two apart, so a caller can keep
// from writing back a choice the user never made.
struct MapValueChoice {
  int index = 0;
  bool found = false;
};
MapValueChoice MapValueSelection(const ValueListContext& ctx, int listNo, const QString& value);

// The word at Index of list ListNo in the ANSI code page; empty outside the list.
QByteArray MapValueToken(const ValueListContext& ctx, int listNo, int index);

}  // namespace valuelists
