/*
 * Keeps the combo and edit fields consistent: a combo never holds a selection and an unknown value
 * together, and the read marks decide what Untouched() answers.
 */
#include "config_pages/PageFields.h"

#include "core/TextLists.h"

namespace config {

void ComboField::Select(int i) {
  index = i >= 0 && i < items.size() ? i : -1;
  unknown.reset();
}

bool ComboField::SelectText(const QString& text) {
  const int i = static_cast<int>(items.indexOf(text));
  if (i < 0) return false;
  Select(i);
  return true;
}

bool ComboField::SelectTextIgnoreCase(const QString& text) {
  const int i = core::FindItemByText(items, text);
  if (i < 0) return false;
  Select(i);
  return true;
}

void ComboField::MarkUnknown(const QString& value) {
  index = -1;
  unknown = value;
}

void EditField::ShowRead(const QString& raw, const QString& shown) {
  text = shown;
  readRaw = raw;
  readText = shown;
  userEdited = false;
}

// Leaves the visible text alone; a caller that wants it empty clears it, as ReadSnPage does.
void EditField::ForgetRead() {
  readRaw.reset();
  readText.clear();
  userEdited = false;
}

}  // namespace config
