#pragma once
// A combo and the value list behind it: the printer's value shown as the
// caption of its line, and the chosen caption back to its value.
#include <QString>
#include <optional>

#include "config_pages/PageFields.h"
#include "program/value_lists/ValueList.h"

namespace config {

// Selects the caption of the list line whose value is Token (both upper-cased
// when IgnoreCase), or shows the token as unknown; false when no line or item
// matched.
bool ShowListValue(ComboField& combo, const QString& token, const valuelists::ValueList& list,
                   bool ignoreCase = false);
// The value of the chosen caption; nothing when no line has that caption.
std::optional<QString> ListValue(const ComboField& combo, const valuelists::ValueList& list);

}  // namespace config
