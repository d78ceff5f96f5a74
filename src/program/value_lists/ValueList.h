#pragma once
// A parameter value list: lines made of a value token, "=" and a caption, in
// the order of the combo items. A line splits at its first "=": the token may be
// empty and the caption may itself hold "=". Tokens and captions need not be
// unique; every lookup takes the first match. Lookups never fail loudly: a
// missing list or entry answers Found = 0 and an empty text.
#include <QString>
#include <QStringList>

namespace valuelists {

using ValueList = QStringList;

QString LineToken(const QString& line);
QString LineCaption(const QString& line);
void AddLine(ValueList& list, const QString& token, const QString& caption);
// The captions of the lines, in order: what a combo filled from the list shows.
QStringList ListCaptions(const ValueList& list);

// Token of the first line whose caption equals Caption (exact, case-sensitive).
void CaptionToValue(const QString& caption, const ValueList* list, int& found, QString& value);
// Caption of the first line whose token equals Value; IgnoreCase 1 folds ASCII
// letters only, any other value compares exactly.
void ValueToCaption(const QString& value, const ValueList* list, int& found, int ignoreCase, QString& caption);

// Lookups over two parallel arrays; the first equal element wins. The caller
// keeps both arrays the same length; a shorter partner array answers empty.
void CaptionToPairValue(const QString& caption, const QStringList& values, const QStringList& captions,
                        QString& value);
void PairValueToCaption(const QString& value, const QStringList& values, const QStringList& captions,
                        QString& caption);

// Position of the first item equal to Text (exact), or -1: the choice that
// selecting a combo item by its text makes.
int FindItemExact(const QStringList& items, const QString& text);

}  // namespace valuelists
