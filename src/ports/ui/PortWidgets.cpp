#include "ports/ui/PortWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/ui/NamedWidget.h"

namespace ports::ui {

namespace {
// Wide enough for a port, its device and a short product name.
constexpr int kPortCaptionChars = 36;
// Where an item keeps the path of the device it showed (its name is the item's data).
constexpr int kPathRole = Qt::UserRole + 1;
}  // namespace

QComboBox* NamedCombo(const char* name, const QStringList& items, QWidget* parent) {
  auto* combo = core::Named<QComboBox>(name, parent);
  combo->addItems(items);
  combo->setCurrentIndex(-1);
  return combo;
}

QComboBox* NamedPortCombo(const char* name, const QList<ports::PortChoice>& choices, QWidget* parent) {
  auto* combo = NamedCombo(name, {}, parent);
  // Captions vary with the devices plugged in; the fixed dialog keeps one width.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(kPortCaptionChars);
  RefillPortCombo(combo, choices);
  combo->setCurrentIndex(-1);
  return combo;
}

void RefillPortCombo(QComboBox* combo, const QList<ports::PortChoice>& choices) {
  const int selected = combo->currentIndex();
  combo->clear();
  for (const ports::PortChoice& choice : choices) {
    combo->addItem(choice.caption, choice.name);
    combo->setItemData(combo->count() - 1, choice.path, kPathRole);
  }
  combo->setCurrentIndex(selected < combo->count() ? selected : -1);
}

QString SelectedPortName(const QComboBox* combo) { return combo->currentData().toString(); }

QString SelectedPortPath(const QComboBox* combo) { return combo->currentData(kPathRole).toString(); }

void SelectPortName(QComboBox* combo, const QString& name) { combo->setCurrentIndex(combo->findData(name)); }

QPushButton* NamedButton(const char* name, QWidget* parent) {
  auto* button = core::Named<QPushButton>(name, parent);
  button->setAutoDefault(false);
  return button;
}

QLineEdit* NamedEdit(const char* name, const QString& text, QWidget* parent) {
  auto* edit = core::Named<QLineEdit>(name, parent);
  edit->setText(text);
  return edit;
}

QBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace ports::ui
