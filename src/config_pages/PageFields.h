#pragma once
// Controls as the page logic sees them: plain values that the GUI thread
// captures from the widgets and applies back, so readers, writers and the
// interplay of the pages run and are tested without widgets.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace config {

struct ComboField {
  QStringList items;
  int index = -1;
  bool visible = true;
  bool enabled = true;
  // The printer's value when no item matches it: the combo shows it as unknown
  // and has no selection, so nothing is written back until the user chooses.
  std::optional<QString> unknown;

  QString Text() const { return index >= 0 && index < items.size() ? items[index] : QString(); }
  // Selects item I; an index outside the items leaves no selection.
  void Select(int i);
  // Selects the first item equal to Text; false (and no change) when none.
  bool SelectText(const QString& text);
  bool SelectTextIgnoreCase(const QString& text);
  void MarkUnknown(const QString& value);
};

// An edit. Lengths keep what the printer sent and the text it was shown as, so
// a value the user did not touch goes back exactly as it came.
struct EditField {
  QString text;
  bool visible = true;
  bool enabled = true;
  std::optional<QString> readRaw;
  QString readText;
  bool userEdited = false;  // the user typed in it since the program last set it

  void ShowRead(const QString& raw, const QString& shown);
  // What the printer holds is not known (its read failed).
  void ForgetRead();
  bool Untouched() const { return readRaw.has_value() && text == readText; }
};

// The read/write check boxes of a page by name; a box not captured counts as ticked.
struct RwFlags {
  QHash<QString, bool> ticked;
  bool IsTicked(const QString& name) const { return ticked.value(name, true); }
};

}  // namespace config
