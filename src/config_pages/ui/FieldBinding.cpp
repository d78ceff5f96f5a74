/*
 * Copies combos and line edits into plain field structs and back, including what a widget does not
 * show by itself. Unknown and read values are kept as dynamic properties on the widget, so a
 * capture after an apply finds them again. Writing blocks the widget's signals, so applying a
 * state does not set off the page's own handlers. SelectAsUser and TypeAsUser instead leave the
 * widget as a user's input would, without the marks of an earlier read.
 */
#include "config_pages/ui/FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "config_pages/LangTexts.h"
#include "program/value_lists/ui/ComboAdapter.h"

namespace config::ui {
namespace {

constexpr char kUnknownProperty[] = "nvUnknownValue";
constexpr char kReadRawProperty[] = "nvReadRaw";
constexpr char kReadTextProperty[] = "nvReadText";
constexpr char kTypingLimitProperty[] = "nvTypingLimit";

QString UnknownCaption(const QString& value) {
  const QString text = LangFormat(QStringLiteral("Lang_Word_UnknownValue"), {value});
  // Without a text for the key, the bare value is shown rather than nothing.
  return text.isEmpty() ? value : text;
}

// Puts Text into the edit whole: an edit that limits typing makes room for it first.
void SetWholeText(QLineEdit* edit, const QString& text) {
  const QVariant limit = edit->property(kTypingLimitProperty);
  // setMaxLength cuts longer text, so the room comes first: with a limit of 2, "1234" raises the
  // maximum to 4, and a later "12" brings it back to 2.
  if (limit.isValid()) edit->setMaxLength(std::max(limit.toInt(), static_cast<int>(text.size())));
  edit->setText(text);
}

}  // namespace

ComboField CaptureCombo(const QComboBox* combo) {
  ComboField f;
  f.items = valuelists::ui::ComboItems(combo);
  f.index = combo->currentIndex();
  // isHidden reports the combo's own state, so a page on a tab not shown does not count its fields
  // as hidden.
  f.visible = !combo->isHidden();
  f.enabled = combo->isEnabled();
  const QVariant unknown = combo->property(kUnknownProperty);
  // An unknown value counts only while nothing is selected; a selected item overrules a leftover
  // property.
  if (unknown.isValid() && f.index < 0) f.unknown = unknown.toString();
  return f;
}

void ApplyCombo(QComboBox* combo, const ComboField& f) {
  const QSignalBlocker block(combo);
  // The list is rebuilt only when it differs. The index has to follow, since clear and addItems
  // change the selection.
  if (valuelists::ui::ComboItems(combo) != f.items) {
    combo->clear();
    combo->addItems(f.items);
  }
  combo->setCurrentIndex(f.index);
  combo->setHidden(!f.visible);
  combo->setEnabled(f.enabled);
  if (f.unknown && f.index < 0) {
    combo->setProperty(kUnknownProperty, *f.unknown);
    // The placeholder is what a combo shows at index -1, so the unknown value is visible without
    // becoming an item.
    combo->setPlaceholderText(UnknownCaption(*f.unknown));
  } else {
    combo->setProperty(kUnknownProperty, QVariant());
    combo->setPlaceholderText(QString());
  }
}

EditField CaptureEdit(const QLineEdit* edit) {
  EditField f;
  f.text = edit->text();
  f.visible = !edit->isHidden();
  f.enabled = edit->isEnabled();
  const QVariant raw = edit->property(kReadRawProperty);
  if (raw.isValid()) f.readRaw = raw.toString();
  f.readText = edit->property(kReadTextProperty).toString();
  f.userEdited = edit->isModified();
  return f;
}

void ApplyEdit(QLineEdit* edit, const EditField& f) {
  const QSignalBlocker block(edit);
  if (edit->text() != f.text) SetWholeText(edit, f.text);
  edit->setHidden(!f.visible);
  edit->setEnabled(f.enabled);
  // An invalid QVariant removes the property, so CaptureEdit can tell "nothing read" from an empty
  // value that was read.
  edit->setProperty(kReadRawProperty, f.readRaw ? QVariant(*f.readRaw) : QVariant());
  edit->setProperty(kReadTextProperty, f.readText);
  // Comes after the text, because setText resets the modified flag.
  edit->setModified(f.userEdited);
}

void SelectAsUser(QComboBox* combo, int index) {
  const QSignalBlocker block(combo);
  combo->setCurrentIndex(index);
  combo->setProperty(kUnknownProperty, QVariant());
  combo->setPlaceholderText(QString());
}

// Dropping the read values and setting the modified flag makes CaptureEdit report userEdited with
// no readRaw.
void TypeAsUser(QLineEdit* edit, const QString& text) {
  const QSignalBlocker block(edit);
  SetWholeText(edit, text);
  edit->setProperty(kReadRawProperty, QVariant());
  edit->setProperty(kReadTextProperty, QVariant());
  edit->setModified(true);
}

RwFlags CaptureFlags(const QWidget* root, const QString& prefix) {
  RwFlags flags;
  // Searches all levels below root; an empty prefix takes every box.
  for (const QCheckBox* box : root->findChildren<QCheckBox*>())
    if (box->objectName().startsWith(prefix)) flags.ticked.insert(box->objectName(), box->isChecked());
  return flags;
}

// Only a user's choice emits activated, so an index set from code keeps the unknown value.
void ForgetUnknownOnChoice(QComboBox* combo) {
  QObject::connect(combo, &QComboBox::activated, combo, [combo](int) {
    combo->setProperty(kUnknownProperty, QVariant());
    combo->setPlaceholderText(QString());
  });
}

void LimitTyping(QLineEdit* edit, int limit) {
  edit->setProperty(kTypingLimitProperty, limit);
  edit->setMaxLength(limit);
  // Text longer than the limit can be shortened but not extended: with a limit of 2, deleting from
  // "1234" lowers the maximum to 3, then to 2, where it stays.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, limit](const QString& text) {
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
  });
}

void LoadItems(QComboBox* combo, const QStringList& items) {
  const QSignalBlocker block(combo);
  combo->clear();
  combo->addItems(items);
  // Adding items to an empty combo selects the first one, so the selection is taken back to none.
  combo->setCurrentIndex(-1);
}

}  // namespace config::ui
