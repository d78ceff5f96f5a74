/*
 * Turns a list value into a combo selection and back through the value list's lookups, where found
 * other than 1 is a miss.
 */
#include "config_pages/ListFields.h"

namespace config {

bool ShowListValue(ComboField& combo, const QString& token, const valuelists::ValueList& list, bool ignoreCase) {
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(token, &list, found, ignoreCase ? 1 : 0, caption);
  // A caption missing from the combo's items also counts as a miss.
  if (found == 1 && combo.SelectText(caption)) return true;
  combo.MarkUnknown(token);
  return false;
}

std::optional<QString> ListValue(const ComboField& combo, const valuelists::ValueList& list) {
  int found = 0;
  QString value;
  valuelists::CaptionToValue(combo.Text(), &list, found, value);
  if (found != 1) return std::nullopt;
  return value;
}

}  // namespace config
