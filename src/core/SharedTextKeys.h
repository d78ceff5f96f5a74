#pragma once
// The keys of the shared UI texts, in loading order. Group A always comes from
// the language files; group B comes through the optional language library when
// it is bound.
#include <QList>
#include <QString>

namespace core {

struct SharedTextKey {
  QString key;
  bool viaLibrary;  // group B
};

// Made afresh at each call: a load reads them once, and the table it fills
// keeps the key texts, so nothing else holds the list for the run.
QList<SharedTextKey> SharedTextKeys();

// A text rule applied after a shared text is read: the files store blanks at a
// value's ends around the placeholder "1", because their reader trims values.
enum class PlaceholderRule {
  None,
  DropOnes,         // every "1" removed
  DropOnesTrimmed,  // every "1" removed, then the blanks at both ends
};
PlaceholderRule PlaceholderRuleFor(const QString& key);
QString ApplyPlaceholderRule(PlaceholderRule rule, QString text);

}  // namespace core
