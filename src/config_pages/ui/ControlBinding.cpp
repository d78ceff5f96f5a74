/*
 * Moves the controls listed by ParameterFileKeys between a page and a name-to-text map. Controls
 * the page lacks are passed over in both directions, so several pages can share one map.
 */
#include "config_pages/ui/ControlBinding.h"

#include <QComboBox>
#include <QLineEdit>

#include "config_pages/ParamFileKeys.h"
#include "config_pages/ui/FieldBinding.h"

namespace config::ui {
namespace {

// -1 is accepted because saving writes it for a combo with nothing selected. With three items,
// "-1" to "2" are taken, while "3", "abc" and an empty text change nothing.
void LoadCombo(QComboBox* combo, const QString& value) {
  bool number = false;
  const int index = value.toInt(&number);
  if (number && index >= -1 && index < combo->count()) SelectAsUser(combo, index);
}

}  // namespace

void SaveNamedControls(const QWidget* root, ControlValues& values) {
  for (const ParamKey& key : ParameterFileKeys()) {
    if (key.index) {
      if (const auto* combo = root->findChild<QComboBox*>(key.control))
        values.insert(key.control, QString::number(combo->currentIndex()));
    } else if (const auto* edit = root->findChild<QLineEdit*>(key.control)) {
      values.insert(key.control, edit->text());
    }
  }
}

void LoadNamedControls(QWidget* root, const ControlValues& values) {
  for (const ParamKey& key : ParameterFileKeys()) {
    const auto value = values.constFind(key.control);
    if (value == values.constEnd()) continue;
    if (key.index) {
      if (auto* combo = root->findChild<QComboBox*>(key.control)) LoadCombo(combo, *value);
    } else if (auto* edit = root->findChild<QLineEdit*>(key.control)) {
      TypeAsUser(edit, *value);
    }
  }
}

}  // namespace config::ui
