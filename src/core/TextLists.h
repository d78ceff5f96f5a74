#pragma once
// Texts as lists: joining and splitting, comma lists, and the items of combo
// boxes as text lists (the widget side selects the index).
#include <QString>
#include <QStringList>

namespace core {

// "a,,b," gives "a", "", "b", "": every separator cuts, the rest is always added.
QStringList SplitString(const QString& text, const QString& sep);
// "," + Item + "," occurs in List: exact, case-sensitive, no trimming.
bool InCommaList(const QString& item, const QString& list);
// Index of the first item equal to Text ignoring case, or -1.
int FindItemByText(const QStringList& items, const QString& text);
// Index of the first item whose part between its first and second ':' equals
// Value (trimmed, ignoring case), or -1. Items without ':' never match.
int FindItemByValue(const QStringList& items, const QString& value);

}  // namespace core
